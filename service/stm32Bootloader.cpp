#include "stm32Bootloader.h"

namespace
{
uint8_t xorOf(const QByteArray &bytes, uint8_t start = 0)
{
  uint8_t sum = start;
  for (char b : bytes)
    sum ^= uint8_t(b);
  return sum;
}
} // namespace

QByteArray addressBytes(uint32_t address)
{
  QByteArray bytes;
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes += char((address >> shift) & 0xFF);
  bytes += char(xorOf(bytes));
  return bytes;
}

QByteArray blockBytes(const QByteArray &data)
{
  const auto lengthByte = uint8_t(data.size() - 1);
  QByteArray bytes(1, char(lengthByte));
  bytes += data;
  bytes += char(xorOf(data, lengthByte));
  return bytes;
}

Answer Stm32Bootloader::answer(int timeoutMs)
{
  const QByteArray got = adapter.read(1, timeoutMs);
  if (got.isEmpty())
    return Answer::Timeout;
  if (uint8_t(got.at(0)) == Stm32::ack)
    return Answer::Ack;
  return uint8_t(got.at(0)) == Stm32::nack ? Answer::Nack : Answer::Other;
}

Answer Stm32Bootloader::sendChecked(const QByteArray &bytes, int timeoutMs)
{
  if (!adapter.write(bytes))
    return Answer::Timeout;
  return answer(timeoutMs);
}

Answer Stm32Bootloader::command(Stm32::Command code, int timeoutMs)
{
  return sendChecked(QByteArray{1, char(code)} + char(~code), timeoutMs);
}

Answer Stm32Bootloader::synchronise()
{
  return sendChecked(QByteArray(1, char(Stm32::synchronisation)));
}

Answer Stm32Bootloader::twoAnswers(Stm32::Command code)
{
  const Answer first = command(code);
  if (first != Answer::Ack)
    return first;
  // Changing the option bytes takes a while; the controller resets right after this answer.
  return answer(Stm32::massEraseTimeoutMs);
}

Answer Stm32Bootloader::readoutUnprotect()
{
  return twoAnswers(Stm32::readoutUnprotect);
}

Answer Stm32Bootloader::writeUnprotect()
{
  return twoAnswers(Stm32::writeUnprotect);
}

bool Stm32Bootloader::readCommands()
{
  if (command(Stm32::get) != Answer::Ack)
    return false;
  // The number of bytes that follow less one, the version, the commands, then ACK.
  const QByteArray count = adapter.read(1, Stm32::answerTimeoutMs);
  if (count.size() != 1)
    return false;
  const int length = uint8_t(count.at(0)) + 1;
  const QByteArray listed = adapter.read(length, Stm32::answerTimeoutMs + length);
  if (listed.size() != length || answer(Stm32::answerTimeoutMs) != Answer::Ack)
    return false;
  bootloaderVersion = uint8_t(listed.at(0));
  commands = listed.mid(1);
  return true;
}

Answer Stm32Bootloader::massErase()
{
  if (offers(Stm32::extendedErase)) {
    const Answer first = command(Stm32::extendedErase);
    if (first != Answer::Ack)
      return first;
    return sendChecked(QByteArray("\xFF\xFF\x00", 3), Stm32::massEraseTimeoutMs);
  }
  if (offers(Stm32::erase)) {
    const Answer first = command(Stm32::erase);
    if (first != Answer::Ack)
      return first;
    return sendChecked(QByteArray("\xFF\x00", 2), Stm32::massEraseTimeoutMs);
  }
  return Answer::Nack;
}

int Stm32Bootloader::productId()
{
  if (command(Stm32::getId) != Answer::Ack)
    return -1;
  // The number of bytes less one (1 for every STM32), the ID most significant byte first, then ACK.
  const QByteArray got = adapter.read(3, Stm32::answerTimeoutMs);
  if (got.size() != 3 || uint8_t(got.at(0)) != 1 || answer(Stm32::answerTimeoutMs) != Answer::Ack)
    return -1;
  return (uint8_t(got.at(1)) << 8) | uint8_t(got.at(2));
}

Answer Stm32Bootloader::writeMemory(uint32_t address, const QByteArray &data)
{
  Answer a = command(Stm32::writeMemory);
  if (a == Answer::Ack)
    a = sendChecked(addressBytes(address));
  if (a == Answer::Ack)
    a = sendChecked(blockBytes(data));
  return a;
}

QByteArray Stm32Bootloader::readMemory(uint32_t address, int length)
{
  if (command(Stm32::readMemory) != Answer::Ack || sendChecked(addressBytes(address)) != Answer::Ack)
    return {};
  const auto n = uint8_t(length - 1);
  if (sendChecked(QByteArray{1, char(n)} + char(~n)) != Answer::Ack)
    return {};
  const QByteArray data = adapter.read(length, Stm32::answerTimeoutMs + length);
  return data.size() == length ? data : QByteArray();
}
