// The client side of the STM32 USART system bootloader: each command is its byte and the byte's
// complement, answered by 0x79 (acknowledge) or 0x1F (refused). An answer is only ever the byte
// actually read for it; a time-out is an answer of its own.
#pragma once

#include "ftdiAdapter.h"

#include <QByteArray>

#include <cstdint>

namespace Stm32
{
constexpr uint8_t ack = 0x79;
constexpr uint8_t nack = 0x1F;
constexpr uint8_t synchronisation = 0x7F; // sent alone: the bootloader measures the baud rate on it

// The commands, as the bootloader note names them.
enum Command : uint8_t {
  get = 0x00,        // version and the commands offered
  getId = 0x02,      // the controller's product ID
  readMemory = 0x11, // up to 256 bytes from an address
  writeMemory = 0x31,
  erase = 0x43,         // bootloaders before 3.0
  extendedErase = 0x44, // bootloaders from 3.0 on
  writeUnprotect = 0x73,
  readoutUnprotect = 0x92,
};

constexpr uint32_t flashStart = 0x08000000;
constexpr int maxChunk = 256;
constexpr int answerTimeoutMs = 300;
// A mass erase of the largest flash of these controllers takes tens of seconds.
constexpr int massEraseTimeoutMs = 40000;
} // namespace Stm32

enum class Answer { Ack, Nack, Other, Timeout };

class Stm32Bootloader
{
public:
  explicit Stm32Bootloader(FtdiAdapter &adapter) : adapter(adapter) {}

  Answer synchronise();
  // Both unprotect commands answer twice: once taken, once the protection is changed. The
  // controller resets afterwards and must be synchronised again.
  Answer readoutUnprotect();
  Answer writeUnprotect();
  // The bootloader's version and the commands it offers (Get, 0x00); false when it did not say.
  bool readCommands();
  uint8_t version() const { return bootloaderVersion; }
  bool offers(Stm32::Command code) const { return commands.contains(char(code)); }
  // Erases the whole flash with the erase command the bootloader offers: Extended Erase (0x44) of
  // bootloaders from 3.0 on, or Erase (0x43) of older ones. Refused when it offers neither, or
  // when the commands have not been read.
  Answer massErase();
  // The controller's product ID (Get ID, 0x02); -1 when the bootloader did not give it.
  int productId();
  // One block of at most 256 bytes whose length is a multiple of 4, at a word address.
  Answer writeMemory(uint32_t address, const QByteArray &data);
  // Reads `length` (1..256) bytes; empty when the bootloader did not give them all.
  QByteArray readMemory(uint32_t address, int length);

private:
  Answer command(Stm32::Command code, int timeoutMs = Stm32::answerTimeoutMs);
  Answer sendChecked(const QByteArray &bytes, int timeoutMs = Stm32::answerTimeoutMs);
  Answer answer(int timeoutMs);
  Answer twoAnswers(Stm32::Command code);

  FtdiAdapter &adapter;
  uint8_t bootloaderVersion = 0;
  QByteArray commands; // the command codes Get listed
};

// The address as the bootloader takes it: four bytes, most significant first, and their XOR.
QByteArray addressBytes(uint32_t address);
// A data block: length - 1, the bytes, and the XOR of both.
QByteArray blockBytes(const QByteArray &data);
