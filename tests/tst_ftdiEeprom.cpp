// The adapter listing and EEPROM programming: the record's fields, and the whole programming
// against the simulated adapter, which keeps its EEPROM while it runs.
#include "bootloaderSimulatorProcess.h"
#include "service/ftdiEepromProgramming.h"
#include "service/simulatedAdapter.h"

#include <QtTest>

Q_DECLARE_METATYPE(AdapterOptionBytes)

Q_DECLARE_METATYPE(FtdiEeprom)

namespace
{
// Every field that the record carries, to compare and to show when they differ.
QString recordFields(const FtdiEeprom &e)
{
  return QStringLiteral("type %1, vendor %2, product %3, serial %4, %5 mA, self-powered %6, wake-up %7, "
                        "pull-down %8, ")
             .arg(e.deviceType)
             .arg(e.vendorId, 0, 16)
             .arg(e.productId, 0, 16)
             .arg(int(e.serialNumberEnabled))
             .arg(e.maxPowerMa)
             .arg(int(e.selfPowered))
             .arg(int(e.remoteWakeup))
             .arg(int(e.pullDownEnable)) +
         QStringLiteral("CBUS %1 %2 %3 %4, inverted RXD %5 TXD %6")
             .arg(e.cbusFunctions[0])
             .arg(e.cbusFunctions[1])
             .arg(e.cbusFunctions[2])
             .arg(e.cbusFunctions[3])
             .arg(int(e.invertRxd))
             .arg(int(e.invertTxd));
}

// A service report that collects the log.
struct CollectedLog {
  QString text;
  ServiceReport report()
  {
    return ServiceReport{[this](const QString &t) { text += t; }, {}, {}};
  }
};
} // namespace

class FtdiEepromTest : public QObject
{
  Q_OBJECT

private slots:
  // The option bytes land at their offsets and the fixed fields are set; the rest is kept.
  void recordOfOptionBytes()
  {
    FtdiEepromRecord record;
    record.fill(0xEE);
    setProgrammedFields(record, {1, 1, 1, 2, 8, 8});
    const QVector<QPair<int, int>> expected{
        {0, 9},  {1, 0},   {2, 0},  {3, 0},  {4, 0x03}, {5, 0x04},  {6, 0x15},  {7, 0x60},
        {8, 1},  {10, 90}, {11, 0}, {12, 0}, {13, 0},   {14, 0},    {22, 1},    {23, 2},
        {24, 8}, {25, 8},  {29, 1}, {30, 1}, {9, 0xEE}, {15, 0xEE}, {26, 0xEE}, {31, 0xEE}};
    for (const auto &[offset, value] : expected)
      QVERIFY2(record[size_t(offset)] == value, qPrintable(QString::number(offset)));
  }

  // Each field of the record is one setting of the adapter's EEPROM, in the driver's byte order:
  // the record and the EEPROM agree.
  void recordFieldsMapOntoTheEeprom_data()
  {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<FtdiEeprom>("expected");
    const auto with = [](void (*set)(FtdiEeprom &)) {
      FtdiEeprom e;
      set(e);
      return e;
    };
    QTest::newRow("device type") << 0 << QByteArray("\x09\x00\x01\x00", 4)
                                 << with([](FtdiEeprom &e) { e.deviceType = 0x10009; });
    QTest::newRow("vendor id") << 4 << QByteArray("\x03\x04")
                               << with([](FtdiEeprom &e) { e.vendorId = 0x0403; });
    QTest::newRow("product id") << 6 << QByteArray("\x15\x60")
                                << with([](FtdiEeprom &e) { e.productId = 0x6015; });
    QTest::newRow("serial number") << 8 << QByteArray("\x01")
                                   << with([](FtdiEeprom &e) { e.serialNumberEnabled = true; });
    QTest::newRow("max power") << 10 << QByteArray("\xF4\x01")
                               << with([](FtdiEeprom &e) { e.maxPowerMa = 500; });
    QTest::newRow("self-powered") << 12 << QByteArray("\x01")
                                  << with([](FtdiEeprom &e) { e.selfPowered = true; });
    QTest::newRow("remote wake-up") << 13 << QByteArray("\x01")
                                    << with([](FtdiEeprom &e) { e.remoteWakeup = true; });
    QTest::newRow("pull-downs") << 14 << QByteArray("\x01")
                                << with([](FtdiEeprom &e) { e.pullDownEnable = true; });
    QTest::newRow("RXD inversion") << 30 << QByteArray("\x01")
                                   << with([](FtdiEeprom &e) { e.invertRxd = true; });
    QTest::newRow("TXD inversion") << 29 << QByteArray("\x01")
                                   << with([](FtdiEeprom &e) { e.invertTxd = true; });
    for (int pin = 0; pin < 4; ++pin) {
      FtdiEeprom e;
      e.cbusFunctions[size_t(pin)] = uint8_t(13 + pin);
      QTest::addRow("CBUS%d", pin) << 22 + pin << QByteArray(1, char(13 + pin)) << e;
    }
  }

  void recordFieldsMapOntoTheEeprom()
  {
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(FtdiEeprom, expected);
    FtdiEepromRecord record{};
    std::copy(bytes.cbegin(), bytes.cend(), record.begin() + offset);
    FtdiEeprom eeprom;
    applyRecord(eeprom, record);
    QCOMPARE(recordFields(eeprom), recordFields(expected));
    QCOMPARE(recordOf(eeprom), record);
  }

  // Written over the record of a read, the EEPROM's fields leave the settings it has no fields for
  // (drive strengths, CBUS4 to 6, ...) as they were.
  void recordOfKeepsTheOtherSettings()
  {
    FtdiEepromRecord read;
    read.fill(0xEE);
    FtdiEeprom eeprom;
    applyRecord(eeprom, read);
    eeprom.productId = 0x6015;
    const FtdiEepromRecord record = recordOf(eeprom, read);
    FtdiEeprom back;
    applyRecord(back, record);
    QCOMPARE(recordFields(back), recordFields(eeprom));
    for (int offset = 0; offset < eepromRecordSize; ++offset) {
      const bool carried =
          (offset < 15 && offset != 9) || (offset >= 22 && offset < 26) || offset == 29 || offset == 30;
      if (!carried)
        QVERIFY2(record[size_t(offset)] == 0xEE, qPrintable(QString::number(offset)));
    }
  }

  void noAdapterAttached()
  {
    QTemporaryDir nowhere;
    SimulatedAdapter adapter(nowhere.filePath(QStringLiteral("none")));
    CollectedLog log;
    QCOMPARE(listFtdiDevices(adapter, log.report()), QStringList{noAdapterFound});
    QCOMPARE(log.text, QStringLiteral("Interface is Refreshed.\n"));
  }

  // Programmed for a model, the adapter comes back under the model's name with its pin options
  // and the USB identity and power settings of every model, whatever it held before.
  void programmedAdapterComesBackUnderTheModelName()
  {
    BootloaderSimulatorProcess sim({"--description", "FT230X Basic UART", "--manufacturer", "FTDI",
                                    "--adapter-eeprom", "product_id=0x6001", "--adapter-eeprom",
                                    "serial_enabled=0", "--adapter-eeprom", "max_power=500",
                                    "--adapter-eeprom", "self_powered=1", "--adapter-eeprom",
                                    "remote_wakeup=1", "--adapter-eeprom", "pull_down=1"});
    QVERIFY(!sim.address.isEmpty());
    SimulatedAdapter adapter(sim.address);
    CollectedLog log;
    QStringList descriptions = listFtdiDevices(adapter, log.report());
    QCOMPARE(descriptions, QStringList{"FT230X Basic UART"});
    programFtdiEeprom(adapter, descriptions, QStringLiteral("FT230X Basic UART"), QStringLiteral("VS-1700-0"),
                      QStringLiteral("Norvex"), {1, 1, 1, 2, 8, 8}, log.report());
    QCOMPARE(log.text, QStringLiteral("Interface is Refreshed.\n"
                                      "FT_OpenEx Succes!. ...Device connected\n"
                                      "Reading data from EEprom -> Success!\n"
                                      " - Manufacture: FTDI\n"
                                      " - Description: FT230X Basic UART\n"
                                      " - InvertRXD: 0\n"
                                      " - InvertTXD: 0\n"
                                      "Writing Data to EEPROM -> Success!\n"
                                      " - Manufacture: Norvex\n"
                                      " - Description: VS-1700-0\n"
                                      " - DeviceType: 9\n"
                                      " - VendorId: 0x0403\n"
                                      " - ProductId: 0x6015\n"
                                      " - SerNumEnable: 1\n"
                                      " - MaxPower: 90 mA\n"
                                      " - SelfPowered: 0\n"
                                      " - RemoteWakeup: 0\n"
                                      " - PullDownEnable: 0\n"
                                      " - Cbus Mux control: 1\n"
                                      " - Cbus Mux control: 2\n"
                                      " - Cbus Mux control: 8\n"
                                      " - Cbus Mux control: 8\n"
                                      " - InvertRXD: 1\n"
                                      " - InvertTXD: 1\n"
                                      "Port has been cycled\n"));
    QTRY_COMPARE_WITH_TIMEOUT(listFtdiDevices(adapter, {}), QStringList{"VS-1700-0"}, 10000);
    QVERIFY(adapter.open(QStringLiteral("VS-1700-0")));
    FtdiEeprom eeprom;
    QVERIFY(adapter.readEeprom(eeprom));
    adapter.close();
    QCOMPARE(eeprom.manufacturer, QStringLiteral("Norvex"));
    QCOMPARE(eeprom.description, QStringLiteral("VS-1700-0"));
    FtdiEeprom programmed;
    programmed.deviceType = 9;
    programmed.vendorId = 0x0403;
    programmed.productId = 0x6015;
    programmed.serialNumberEnabled = true;
    programmed.maxPowerMa = 90;
    programmed.cbusFunctions = {1, 2, 8, 8};
    programmed.invertRxd = programmed.invertTxd = true;
    QCOMPARE(recordFields(eeprom), recordFields(programmed));
  }

  // An EEPROM that cannot be read, or that belongs to a chip of another family, is not written:
  // the adapter keeps its name and options.
  void unprogrammableAdapterIsLeftUnchanged_data()
  {
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QString>("log");
    QTest::newRow("EEPROM unreadable") << QStringList{"--fault", "eeprom-read"}
                                       << "Reading data from EEprom -> Can't read EEPROM Data ...Failed!\n";
    QTest::newRow("another chip family")
        << QStringList{"--adapter-eeprom", "device_type=5"}
        << "Writing Data to EEPROM -> Failed! (the simulated adapter refused 'F' (5))\n";
  }

  void unprogrammableAdapterIsLeftUnchanged()
  {
    QFETCH(QStringList, simulator);
    QFETCH(QString, log);
    BootloaderSimulatorProcess sim(QStringList{"--description", "FT230X Basic UART"} + simulator);
    QVERIFY(!sim.address.isEmpty());
    SimulatedAdapter adapter(sim.address);
    CollectedLog collected;
    QStringList descriptions{QStringLiteral("FT230X Basic UART")};
    programFtdiEeprom(adapter, descriptions, QStringLiteral("FT230X Basic UART"), QStringLiteral("VS-1700-0"),
                      QStringLiteral("Norvex"), {1, 1, 1, 2, 8, 8}, collected.report());
    QVERIFY2(collected.text.startsWith(QStringLiteral("FT_OpenEx Succes!. ...Device connected\n")),
             qPrintable(collected.text));
    QVERIFY2(collected.text.endsWith(log), qPrintable(collected.text));
    QVERIFY(sim.matching(QStringLiteral("^EEPROM write (?!refused)|^CYCLE")).isEmpty());
    QCOMPARE(listFtdiDevices(adapter, {}), QStringList{"FT230X Basic UART"});
  }

  // Opening fails under the given name: the first listed adapter is taken, and with none that
  // opens nothing is read or written.
  void openFallsBackToTheFirstListedAdapter_data()
  {
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QStringList>("listedAfter");
    QTest::newRow("first listed opens") << QStringList{"--description", "FT230X Basic UART"}
                                        << "Interface is Refreshed.\nFT_OpenEx Succes!. ...Device "
                                           "connected\nReading data from EEprom -> Success!\n"
                                        << QStringList{"VS-1700-0"};
    QTest::newRow("no adapter opens")
        << QStringList{"--description", "FT230X Basic UART", "--cycle-ms", "60000"}
        << "FT_OpenEx Failed!\nReading data from EEprom -> Can't read EEPROM Data ...Failed!\n"
        << QStringList{};
  }

  void openFallsBackToTheFirstListedAdapter()
  {
    QFETCH(QStringList, simulator);
    QFETCH(QString, log);
    QFETCH(QStringList, listedAfter);
    BootloaderSimulatorProcess sim(simulator);
    QVERIFY(!sim.address.isEmpty());
    SimulatedAdapter adapter(sim.address);
    if (listedAfter.isEmpty()) { // the adapter is away, off the bus for a minute
      QVERIFY(adapter.open(QStringLiteral("FT230X Basic UART")));
      QVERIFY(adapter.cyclePort());
      log.prepend(QStringLiteral("Interface is Refreshed.\n"));
    }
    CollectedLog collected;
    QStringList descriptions;
    programFtdiEeprom(adapter, descriptions, QStringLiteral("VS-24-10"), QStringLiteral("VS-1700-0"),
                      QStringLiteral("Norvex"), {1, 1, 1, 2, 8, 8}, collected.report());
    QVERIFY2(collected.text.startsWith(log), qPrintable(collected.text));
    QCOMPARE(descriptions,
             listedAfter.isEmpty() ? QStringList{noAdapterFound} : QStringList{"FT230X Basic UART"});
    if (!listedAfter.isEmpty())
      QTRY_COMPARE_WITH_TIMEOUT(listFtdiDevices(adapter, {}), listedAfter, 10000);
  }
};

QTEST_GUILESS_MAIN(FtdiEepromTest)
#include "tst_ftdiEeprom.moc"
