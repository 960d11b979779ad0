#include "firmwareUpdate.h"

#include "boardLines.h"
#include "stm32Bootloader.h"
#include "stm32Devices.h"

#include <QFile>

#include <algorithm>
#include <atomic>

namespace
{
constexpr int connectAttempts = 3;
constexpr int chunkAttempts = 3;

std::atomic_bool updateRunning{false};

const QString loadingPhase = QStringLiteral("Loading");
const QString verifyingPhase = QStringLiteral("Verifying");

// How a load ended: written, failed on the way (worth another try), or refused before anything was
// erased (another try would be refused alike).
enum class LoadOutcome { Loaded, Failed, Refused };

QString hexAddress(uint32_t address)
{
  return QStringLiteral("0x%1").arg(address, 8, 16, QLatin1Char('0'));
}

class FlashLoad
{
public:
  FlashLoad(FtdiAdapter &adapter, BoardLines &lines, const ServiceReport &report)
      : adapter(adapter), lines(lines), report(report), bootloader(adapter)
  {
  }

  LoadOutcome run(const QByteArray &paddedImage);

private:
  bool connect();
  bool imageFits();
  bool synchronise();
  int prepare();
  int logged(Answer answer, const char *done, const char *refused);
  bool writeImage();
  bool writeChunk(uint32_t address, const QByteArray &chunk);
  bool verifyImage();
  void say(const QString &text) { report.say(text); }

  FtdiAdapter &adapter;
  BoardLines &lines;
  const ServiceReport &report;
  Stm32Bootloader bootloader;
  QByteArray image;
};

bool FlashLoad::synchronise()
{
  if (bootloader.synchronise() != Answer::Ack)
    return false;
  say(QStringLiteral("ST OK!\n"));
  return true;
}

bool FlashLoad::connect()
{
  for (int attempt = 0; attempt < connectAttempts; ++attempt) {
    lines.enterBootloader();
    if (synchronise())
      return true;
    lines.bootSelect(false);
    settle(10);
    lines.boardReset();
  }
  return false;
}

// The outcome of a bootloader command: 0 when acknowledged, -1 otherwise; the log says which.
int FlashLoad::logged(Answer answer, const char *done, const char *refused)
{
  switch (answer) {
  case Answer::Ack:
    say(QLatin1String(done));
    return 0;
  case Answer::Nack:
    say(QLatin1String(refused));
    return -1;
  default:
    return -1;
  }
}

// The controller's flash must hold the image, or nothing is erased: removing the readout protection
// and the erase after it would leave a controller without firmware.
bool FlashLoad::imageFits()
{
  const int id = bootloader.productId();
  if (id < 0) {
    say(QStringLiteral("Get ID failed: the image's size is not checked.\n"));
    return true;
  }
  const QString hexId = QStringLiteral("0x%1").arg(id, 3, 16, QLatin1Char('0'));
  const Stm32Device *device = stm32Device(id);
  if (!device) {
    say(QStringLiteral("Chip ID %1: unknown controller, the image's size is not checked.\n").arg(hexId));
    return true;
  }
  const qint64 flashBytes = qint64(device->flashKiB) * 1024;
  say(QStringLiteral("Chip ID %1: %2, flash %3 KiB.\n")
          .arg(hexId, QLatin1String(device->line))
          .arg(device->flashKiB));
  if (image.size() <= flashBytes)
    return true;
  say(QStringLiteral("The image (%1 bytes) does not fit into the flash (%2 bytes): nothing is erased.\n")
          .arg(image.size())
          .arg(flashBytes));
  return false;
}

// Both unprotect commands end in a reset of the controller: reconnect after each.
int FlashLoad::prepare()
{
  const int readout = logged(bootloader.readoutUnprotect(), "ROP_DISABLE\n", "ROP DISABLE FAILED\n");
  say(QStringLiteral("ST_ReadoutUnprotect: %1\n").arg(readout));
  if (readout != 0)
    return -1;
  lines.enterBootloader();
  synchronise();
  const int written = logged(bootloader.writeUnprotect(), "WP_DISABLE\n", "WP DISABLE FAILED\n");
  say(QStringLiteral("ST_WriteUnprotect: %1\n").arg(written));
  lines.enterBootloader();
  synchronise();
  say(QStringLiteral("ERASING MEMORY -> "));
  const int erased = logged(bootloader.massErase(), "ERASING MEMORY COMPLETED\n", "ERASING MEMORY FAILED\n");
  say(QStringLiteral("ST_EraseMemory: %1\n").arg(erased));
  return erased;
}

// A refused chunk is sent again; one that is not answered leaves the bootloader waiting in the
// middle of a command, so the controller is restarted into its bootloader before the next try.
bool FlashLoad::writeChunk(uint32_t address, const QByteArray &chunk)
{
  for (int attempt = 0; attempt < chunkAttempts; ++attempt) {
    const Answer answer = bootloader.writeMemory(address, chunk);
    if (answer == Answer::Ack)
      return true;
    if (answer == Answer::Nack) {
      say(QStringLiteral("NACK!\n"));
      continue;
    }
    say(QStringLiteral("No answer at %1\n").arg(hexAddress(address)));
    lines.enterBootloader();
    synchronise();
  }
  return false;
}

bool FlashLoad::writeImage()
{
  const int length = image.size();
  for (int offset = 0; offset < length; offset += Stm32::maxChunk) {
    const uint32_t address = Stm32::flashStart + uint32_t(offset);
    report.step(loadingPhase, int(100LL * offset / length));
    if (!writeChunk(address, image.mid(offset, Stm32::maxChunk))) {
      say(QStringLiteral("Write failed at %1.\n").arg(hexAddress(address)));
      return false;
    }
    report.advance(int(500LL * std::min(offset + Stm32::maxChunk, length) / length));
  }
  report.step(loadingPhase, 100);
  return true;
}

bool FlashLoad::verifyImage()
{
  const int length = image.size();
  for (int offset = 0; offset < length; offset += Stm32::maxChunk) {
    report.step(verifyingPhase, int(100LL * offset / length));
    const uint32_t address = Stm32::flashStart + uint32_t(offset);
    const QByteArray expected = image.mid(offset, Stm32::maxChunk);
    QByteArray read = bootloader.readMemory(address, expected.size());
    if (read.isEmpty()) { // an answer lost on the way: once more from a fresh bootloader
      lines.enterBootloader();
      if (synchronise())
        read = bootloader.readMemory(address, expected.size());
    }
    if (read != expected) {
      int at = 0;
      while (at < read.size() && read.at(at) == expected.at(at))
        ++at;
      say(QStringLiteral("Verify failed at %1.\n").arg(hexAddress(address + uint32_t(at))));
      return false;
    }
    report.advance(500 + int(500LL * (offset + expected.size()) / length));
  }
  report.step(verifyingPhase, 100);
  say(QStringLiteral("Verified.\n"));
  return true;
}

LoadOutcome FlashLoad::run(const QByteArray &paddedImage)
{
  image = paddedImage;
  if (!adapter.configureUart()) {
    say(QStringLiteral("FT_SetBaudRate Failed.\n"));
    return LoadOutcome::Failed;
  }
  if (!connect()) {
    say(QStringLiteral("Cannot connect.\n"));
    return LoadOutcome::Failed;
  }
  say(QStringLiteral("Connected.\n"));
  if (!bootloader.readCommands()) {
    say(QStringLiteral("Get failed: the bootloader's commands are not known.\n"));
    return LoadOutcome::Failed;
  }
  say(QStringLiteral("Bootloader %1.%2, erase with %3.\n")
          .arg(bootloader.version() >> 4)
          .arg(bootloader.version() & 0x0F)
          .arg(bootloader.offers(Stm32::extendedErase) ? QStringLiteral("Extended Erase (0x44)")
               : bootloader.offers(Stm32::erase)       ? QStringLiteral("Erase (0x43)")
                                                       : QStringLiteral("no erase command")));
  if (!imageFits())
    return LoadOutcome::Refused;
  const int prepared = prepare();
  if (prepared != 0) {
    say(QStringLiteral("Error Code: %1\n").arg(prepared));
    return LoadOutcome::Failed;
  }
  if (!writeImage() || !verifyImage())
    return LoadOutcome::Failed;
  say(QStringLiteral("Flash Load Finished!\n"));
  return LoadOutcome::Loaded;
}

// The image from `filePath`, padded to whole words; empty, with the reason said, when there is
// none to write: a missing, unreadable or empty file (a cut-off download) must not erase a device.
QByteArray readImage(const QString &filePath, const ServiceReport &report)
{
  if (filePath.isEmpty()) {
    report.say(QStringLiteral("No File selected.\n"));
    return {};
  }
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) {
    report.say(QStringLiteral("Cannot open the file.\n"));
    return {};
  }
  const QByteArray image = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    report.say(QStringLiteral("Cannot read the file: %1\n").arg(file.errorString()));
    return {};
  }
  if (image.isEmpty()) {
    report.say(QStringLiteral("The image file is empty: nothing is written.\n"));
    return {};
  }
  return paddedImage(image);
}

LoadOutcome loadWithOpenAdapter(FtdiAdapter &adapter, BoardLines &lines, const QByteArray &image,
                                const QString &description, const ServiceReport &report)
{
  if (!adapter.open(description)) {
    report.say(QStringLiteral("FT_OpenEx Failed.\n"));
    return LoadOutcome::Failed;
  }
  settle(10);
  lines.boardReset();
  settle(10);
  const LoadOutcome loaded = FlashLoad(adapter, lines, report).run(image);
  if (loaded == LoadOutcome::Loaded) {
    // Start the new firmware from flash.
    lines.bootSelect(false);
    settle(10);
    lines.boardReset();
  }
  adapter.close();
  return loaded;
}
} // namespace

QByteArray paddedImage(QByteArray image)
{
  while (image.size() % 4 != 0)
    image += char(0xFF);
  return image;
}

UpdateResult updateFirmware(FtdiAdapter &adapter, bool inverted, const QString &filePath,
                            const QString &description, const ServiceReport &report)
{
  if (updateRunning.exchange(true))
    return UpdateResult::Busy;
  const QByteArray image = readImage(filePath, report);
  if (image.isEmpty()) {
    report.say(QStringLiteral("Load Error.\n"));
    updateRunning = false;
    return UpdateResult::Failed;
  }
  BoardLines lines(adapter, inverted, report);
  LoadOutcome loaded = loadWithOpenAdapter(adapter, lines, image, description, report);
  if (loaded == LoadOutcome::Failed)
    loaded = loadWithOpenAdapter(adapter, lines, image, description, report);
  if (loaded != LoadOutcome::Loaded)
    report.say(QStringLiteral("Load Error.\n"));
  updateRunning = false;
  return loaded == LoadOutcome::Loaded ? UpdateResult::Written : UpdateResult::Failed;
}
