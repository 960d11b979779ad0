// The English and German texts of every text slot, by slot number.
#include "languageTable.h"

namespace
{

void fillEnglish(LanguageRecord &r)
{
  r.text[0] = QStringLiteral("English");
  r.text[1] = QStringLiteral("Production");
  r.text[2] = QStringLiteral("Operation");
  r.text[3] = QStringLiteral("Operating time");
  r.text[4] = QStringLiteral("Operating hours");
  r.text[5] = QStringLiteral("Operating weeks");
  r.text[6] = QStringLiteral("Remaining weeks");
  r.text[7] = QStringLiteral("Device information");
  r.text[8] = QStringLiteral("Device");
  r.text[9] = QStringLiteral("Firmware version");
  r.text[10] = QStringLiteral("Batch number (FA)");
  r.text[11] = QStringLiteral("Serial");
  r.text[12] = QStringLiteral("0=UPS, 1=1.sub device ...");
  r.text[13] = QStringLiteral("Write");
  r.text[14] = QStringLiteral("Device number");
  r.text[15] = QStringLiteral("Connected");
  r.text[16] = QStringLiteral("Disconnected");
  r.text[17] = QStringLiteral("Activate");
  r.text[18] = QStringLiteral("Disconnect");
  r.text[19] = QStringLiteral("No device selected");
  r.text[20] = QStringLiteral("Delay");
  r.text[21] = QStringLiteral("Program path");
  r.text[22] = QStringLiteral("Browse");
  r.text[23] = QStringLiteral("Run test");
  r.text[24] = QStringLiteral("Program start activate:");
  r.text[25] = QStringLiteral("Start Program if...");
  r.text[26] = QStringLiteral("No temperature tracking");
  r.text[27] = QStringLiteral("Maintenance");
  r.text[28] = QStringLiteral("Email send activate:");
  r.text[29] = QStringLiteral("Send email if...");
  r.text[30] = QStringLiteral("Configuration");
  r.text[31] = QStringLiteral("Subject:");
  r.text[32] = QStringLiteral("Message:");
  r.text[33] = QStringLiteral("From:");
  r.text[34] = QStringLiteral("To:");
  r.text[35] = QStringLiteral("Text:");
  r.text[36] = QStringLiteral("Attachment:");
  r.text[37] = QStringLiteral("User name:");
  r.text[38] = QStringLiteral("Password:");
  r.text[39] = QStringLiteral("Encryption:");
  r.text[40] = QStringLiteral("Send event report:");
  r.text[41] = QStringLiteral("Input");
  r.text[42] = QStringLiteral("Output");
  r.text[43] = QStringLiteral("Amb. Temp.");
  r.text[44] = QStringLiteral("Capacity Oversize Warning");
  r.text[45] = QStringLiteral("IPC mode");
  r.text[46] = QStringLiteral("Alarm");
  r.text[47] = QStringLiteral("Bat. mode");
  r.text[48] = QStringLiteral("Bat. charge");
  r.text[49] = QStringLiteral("Output inverted");
  r.text[50] = QStringLiteral("Application settings & parameters");
  r.text[51] = QStringLiteral("Device parameters");
  r.text[52] = QStringLiteral("Restore factory default");
  r.text[53] = QStringLiteral("Save");
  r.text[54] = QStringLiteral("Import");
  r.text[55] = QStringLiteral("Save");
  r.text[56] = QStringLiteral("Capacitor voltage very low");
  r.text[57] = QStringLiteral("State of charge <85%");
  r.text[58] = QStringLiteral("State of charge monitoring");
  r.text[59] = QStringLiteral("State of charge low level [%]");
  r.text[60] = QStringLiteral("State of charge high level [%]");
  r.text[61] = QStringLiteral("Fuse operation");
  r.text[62] = QStringLiteral("Input voltage failure");
  r.text[63] = QStringLiteral("Hiccup operation");
  r.text[64] = QStringLiteral("Lifetime warning");
  r.text[65] = QStringLiteral("Save operation");
  r.text[66] = QStringLiteral("Mains operation");
  r.text[67] = QStringLiteral("Buffer operation");
  r.text[68] = QStringLiteral("Input voltage is low");
  r.text[69] = QStringLiteral("Output voltage is low");
  r.text[70] = QStringLiteral("Output current is high");
  r.text[71] = QStringLiteral("Over current");
  r.text[72] = QStringLiteral("Buffer mode not possible");
  r.text[73] = QStringLiteral("Output is switched off");
  r.text[74] = QStringLiteral("Battery voltage very low");
  r.text[75] = QStringLiteral("State of charge <85%");
  r.text[76] = QStringLiteral("Exchange battery");
  r.text[77] = QStringLiteral("Exchange capacitor");
  r.text[78] = QStringLiteral("IPC shutdown");
  r.text[79] = QStringLiteral("PC shutdown");
  r.text[80] = QStringLiteral("Deep discharge protection");
  r.text[81] = QStringLiteral("R1+R2 not connected");
  r.text[82] = QStringLiteral("Overload");
  r.text[83] = QStringLiteral("Cut-in threshold");
  r.text[84] = QStringLiteral("Cut-off threshold");
  r.text[85] = QStringLiteral("Buffer threshold");
  r.text[86] = QStringLiteral("Turn on current limit");
  r.text[87] = QStringLiteral("Automatic charger control");
  r.text[88] = QStringLiteral("Battery management");
  r.text[89] = QStringLiteral("Capacitor management");
  r.text[90] = QStringLiteral("End of charge voltage");
  r.text[91] = QStringLiteral("End of charge voltage per cell");
  r.text[92] = QStringLiteral("Increased buffer time");
  r.text[93] = QStringLiteral("Increased lifetime");
  r.text[94] = QStringLiteral("Charge current");
  r.text[95] = QStringLiteral("Voltage");
  r.text[96] = QStringLiteral("Input voltage");
  r.text[97] = QStringLiteral("Output voltage");
  r.text[98] = QStringLiteral("Output current");
  r.text[99] = QStringLiteral("Limits and thresholds");
  r.text[100] = QStringLiteral("Deep discharge protection");
  r.text[101] = QStringLiteral("Overload behavior");
  r.text[102] = QStringLiteral("Fuse operation");
  r.text[103] = QStringLiteral("Hiccup operation");
  r.text[104] = QStringLiteral("Buffer threshold by overload");
  r.text[105] = QStringLiteral("Buffer time state:");
  r.text[106] = QStringLiteral("Max. buffer time 8h according \nto VDE-AR-N 4110");
  r.text[107] = QStringLiteral("Max. buffer time");
  r.text[108] = QStringLiteral("Custom buffer time");
  r.text[109] = QStringLiteral("Min. buffer time");
  r.text[110] = QStringLiteral("Delay time [s]:");
  r.text[111] = QStringLiteral("Shutdown time [s]:");
  r.text[112] = QStringLiteral("Idle time [s]:");
  r.text[113] = QStringLiteral("IPC shutdown signal");
  r.text[114] = QStringLiteral("IPC idle");
  r.text[115] = QStringLiteral("IPC delay");
  r.text[116] = QStringLiteral("Run program");
  r.text[117] = QStringLiteral("Start");
  r.text[118] = QStringLiteral("Status");
  r.text[119] = QStringLiteral("Event");
  r.text[120] = QStringLiteral("Parameter");
  r.text[121] = QStringLiteral("Main");
  r.text[122] = QStringLiteral("IPC shutdown");
  r.text[123] = QStringLiteral("General");
  r.text[124] = QStringLiteral("Overload behavior");
  r.text[125] = QStringLiteral("About");
  r.text[126] = QStringLiteral("Buffer current limit");
  r.text[127] = QStringLiteral("Power-Boost");
  r.text[128] = QStringLiteral("Top-Boost");
  r.text[129] = QStringLiteral("Reset fuse operation");
  r.text[130] = QStringLiteral("Shutdown this computer");
  r.text[131] = QStringLiteral("Shutdown-Time [s]:");
  r.text[132] = QStringLiteral("Shutdown");
  r.text[133] = QStringLiteral("Charging");
  r.text[134] = QStringLiteral("Discharging");
  r.text[135] = QStringLiteral("Language");
  r.text[136] = QStringLiteral("Temperature unit");
  r.text[137] = QStringLiteral("Temperature");
  r.text[138] = QStringLiteral("Open application automatically when PC started");
  r.text[139] = QStringLiteral("Communication");
  r.text[140] = QStringLiteral("Automatic device scanning");
  r.text[141] = QStringLiteral("Automatic");
  r.text[142] = QStringLiteral("Communication port");
  r.text[143] = QStringLiteral("Settings");
  r.text[144] = QStringLiteral("Export");
  r.text[145] = QStringLiteral("Capacity unknown");
  r.text[146] = QStringLiteral("Battery unknown");
  r.text[147] = QStringLiteral("No battery connected");
  r.text[148] = QStringLiteral("Communication error");
  r.text[149] = QStringLiteral("Save as csv");
  r.text[150] = QStringLiteral("Clear events");
  r.text[151] = QStringLiteral("Event protocol");
  r.text[152] = QStringLiteral("Device");
  r.text[153] = QStringLiteral("Date");
  r.text[154] = QStringLiteral("Time");
  r.text[155] = QStringLiteral("Event");
  r.text[156] = QStringLiteral("Current state indicator");
  r.text[157] = QStringLiteral("Signal contact");
  r.text[158] = QStringLiteral("Setting");
  r.text[159] = QStringLiteral("Possible");
  r.text[160] = QStringLiteral("System error");
  r.text[161] = QStringLiteral("Safety mode");
  r.text[162] = QStringLiteral("Input voltage threshold");
  r.text[163] = QStringLiteral("Output voltage threshold");
  r.text[164] = QStringLiteral("Output current threshold");
  r.text[165] = QStringLiteral("Battery control");
  r.text[166] = QStringLiteral("Reset operating time of system");
  r.text[167] = QStringLiteral("Constant current mode");
  r.text[168] = QStringLiteral("Energy content");
  r.text[169] = QStringLiteral("Capacity");
  r.text[170] = QStringLiteral("Remaining buffer time");
  r.text[171] = QStringLiteral("Elapsed buffer time");
  r.text[172] = QStringLiteral("Expected buffer time");
  r.text[173] = QStringLiteral("Advanced settings");
  r.text[174] = QStringLiteral("12V operation mode");
  r.text[175] = QStringLiteral("Charger not available");
  r.text[176] = QStringLiteral("Exclusive charging mode");
  r.text[177] = QStringLiteral("Standby");
  r.text[178] = QStringLiteral("Start the application maximised");
  r.text[179] = QStringLiteral("Close with notification");
  r.text[180] = QStringLiteral("Automatically switch to status page");
  r.text[181] = QStringLiteral("Deny application closing");
  r.text[182] = QStringLiteral("Enable fast PC-startup");
  r.text[183] = QStringLiteral("Import config file");
  r.text[184] = QStringLiteral("Min. input Voltage");
  r.text[185] = QStringLiteral("Max. output current");
  r.text[187] = QStringLiteral("Warning, Cell voltage too high");
  r.text[188] = QStringLiteral("Charger temperature derating");
  r.text[189] = QStringLiteral("Charger undervoltage derating");
  r.text[190] = QStringLiteral("Charger Cycle Lock derating");
  r.text[191] = QString();
  r.text[192] = QStringLiteral("Current limit value is set to small");
  r.text[193] = QStringLiteral("Storage voltage is not sufficient");
  r.text[194] = QStringLiteral("Do you want to close the application?");
  r.text[195] = QStringLiteral("Yes");
  r.text[196] = QStringLiteral("No");
  r.text[197] = QStringLiteral(
      "\n\n\n\nIBuffer-Boost = 65A \nIlim = Buffer current limit \n\nt1 = 55ms \nt2 = 5s \nt3 = 20s");
  r.text[198] =
      QStringLiteral("\n\n\n\nIBuffer-Boost = 65A \nIlim = Buffer current limit \n\nt1 = 55ms \nt2 = 5s");
  r.text[199] = QStringLiteral(
      "\n\n\n\n\n\nITop-Boost = 100A \nIPower-Boost = 60A \nInom = 44A \n\nt4 = 55ms \nt5 = 5s");
  r.text[200] = QStringLiteral("\n\n\n\n\n\nITop-Boost = 100A \nInom = 44A \n\nt4 = 55ms");
  r.text[201] = QStringLiteral("\n\n\n\n\n\nIPower-Boost = 60A \nInom = 44A \n\nt4 = 5s");
  r.text[202] = QStringLiteral("\n\n\n\n\n\nInom = 44A");
  r.text[203] = QStringLiteral(
      "\n\n\n\nIBuffer-Boost = 65A \nIlim = Buffer current limit \n\nt1 = 55ms \nt2 = 5s \nt3 = 20s");
  r.text[204] =
      QStringLiteral("\n\n\n\nIBuffer-Boost = 65A \nIlim = Buffer current limit \n\nt1 = 55ms \nt2 = 5s");
  r.text[205] = QStringLiteral(
      "\n\n\n\n\n\nITop-Boost = 100A \nIPower-Boost = 60A \nInom = 22A \n\nt4 = 55ms \nt5 = 5s");
  r.text[206] = QStringLiteral("\n\n\n\n\n\nITop-Boost = 100A \nInom = 22A \n\nt4 = 55ms");
  r.text[207] = QStringLiteral("\n\n\n\n\n\nIPower-Boost = 60A \nInom = 22A \n\nt4 = 5s");
  r.text[208] = QStringLiteral("\n\n\n\n\n\nInom = 22A");
  r.text[209] = QStringLiteral("\n\n\n\nIBuffer-Boost = 15A \nIlim = 10A \n\nt1 = 55ms \nt2 = 5s \nt3 = 20s");
  r.text[210] = QStringLiteral("\n\n\n\nIBuffer-Boost = 15A \nIlim = 10A \n\nt1 = 55ms \nt2 = 5s");
  r.text[211] = QStringLiteral(
      "\n\n\n\n\n\nITop-Boost = 15A \nIPower-Boost = 11A \nInom = 10A \n\nt4 = 55ms \nt5 = 5s");
  r.text[212] = QStringLiteral("\n\n\n\n\n\nITop-Boost = 15A \nInom = 10A \n\nt4 = 55ms");
  r.text[213] = QStringLiteral("\n\n\n\n\n\nIPower-Boost = 11A \nInom = 10A \n\nt4 = 5s");
  r.text[214] = QStringLiteral("\n\n\n\n\n\nInom = 10A");
  r.text[215] = QStringLiteral("\n\n\n\nIBuffer-Boost = 30A \nIlim = 20A \n\nt1 = 55ms \nt2 = 5s \nt3 = 20s");
  r.text[216] = QStringLiteral("\n\n\n\nIBuffer-Boost = 30A \nIlim = 20A \n\nt1 = 55ms \nt2 = 5s");
  r.text[217] = QStringLiteral(
      "\n\n\n\n\n\nITop-Boost = 30A \nIPower-Boost = 22A \nInom = 10A \n\nt4 = 55ms \nt5 = 5s");
  r.text[218] = QStringLiteral("\n\n\n\n\n\nITop-Boost = 30A \nInom = 20A \n\nt4 = 55ms");
  r.text[219] = QStringLiteral("\n\n\n\n\n\nIPower-Boost = 22A \nInom = 20A \n\nt4 = 5s");
  r.text[220] = QStringLiteral("\n\n\n\n\n\nInom = 20A");
  r.text[221] = QStringLiteral("\n\n\n\nIBuffer-Boost = 60A \nIlim = 40A \n\nt1 = 55ms \nt2 = 5s \nt3 = 20s");
  r.text[222] = QStringLiteral("\n\n\n\nIBuffer-Boost = 60A \nIlim = 40A \n\nt1 = 55ms \nt2 = 5s");
  r.text[223] = QStringLiteral(
      "\n\n\n\n\n\nITop-Boost = 60A \nIPower-Boost = 44A \nInom = 40A \n\nt4 = 55ms \nt5 = 5s");
  r.text[224] = QStringLiteral("\n\n\n\n\n\nITop-Boost = 60A \nInom = 40A \n\nt4 = 55ms");
  r.text[225] = QStringLiteral("\n\n\n\n\n\nIPower-Boost = 44A \nInom = 40A \n\nt4 = 5s");
  r.text[226] = QStringLiteral("\n\n\n\n\n\nInom = 40A");
  // Messages of the application's own safeguards.
  r.text[227] = QStringLiteral("The chosen file is the database in use; nothing was imported.");
  r.text[228] = QStringLiteral("The chosen file is not a Talvane database; nothing was imported.");
  r.text[229] = QStringLiteral("Parameters can be saved only while the device is connected.");
  r.text[230] = QStringLiteral("PC shutdown failed");
  r.text[231] = QStringLiteral("Import failed; the database is unchanged.");
  r.text[232] = QStringLiteral("No connection since %1");
  r.text[233] = QStringLiteral(
      "Shut this computer down when the UPS asks for it? Unsaved work on this computer may be lost.");
  r.text[234] = QStringLiteral("PC shutdown in %1 s");
  r.text[235] = QStringLiteral("PC shutdown command issued");
  r.text[236] = QStringLiteral("PC shutdown did not happen; monitoring resumed");
  r.text[237] = QStringLiteral("E-mail %1 was not sent before the program ended");
  r.text[238] = QStringLiteral("Unknown");
  r.text[TextSlot::nutServerSwitch] = QStringLiteral("Serve the UPS to other computers (NUT)");
  r.text[TextSlot::nutServerUser] = QStringLiteral("User name");
  r.text[TextSlot::nutServerPassword] = QStringLiteral("Password");
  r.text[TextSlot::databaseUnusable] =
      QStringLiteral("%1 is not a database: events and settings are not saved.");
  r.text[TextSlot::eventLogBehind] = QStringLiteral("Event log behind: %1 events wait for the database");
  r.text[TextSlot::mailFieldRefused] =
      QStringLiteral("Not taken: an address or user name cannot contain control characters.");
  r.text[TextSlot::mailReportShortened] = QStringLiteral(
      "The attached event log is shortened to the newest %1 of %2 entries to keep the mail within its size "
      "limit.");
  r.text[TextSlot::mailAttachmentLeftOut] =
      QStringLiteral("The mail server refused this mail with its attachments, so it was sent without them.");
  r.text[247] = QStringLiteral("Buffer operation since %1");
  r.text[248] = QStringLiteral("Overload since %1");
  r.text[249] = QStringLiteral("Exchange battery since %1");
  r.text[250] = QStringLiteral("IPC shutdown pending since %1");
  r.text[251] = QStringLiteral("Backup saved as %1");
  r.text[252] = QStringLiteral("Backup could not be written to %1");
  r.text[253] = QStringLiteral("Settings restored from %1");
  r.text[254] = QStringLiteral("Event log exported to %1");
  r.text[255] = QStringLiteral("Event log could not be written to %1");
  r.text[256] = QStringLiteral("Event log cleared");
  r.text[257] = QStringLiteral("Sent to the device, waiting for its confirmation");
  r.text[258] = QStringLiteral("The device confirmed the new setting");
  r.text[259] = QStringLiteral("Not sent: no device connected");
  r.text[260] = QStringLiteral("Send test e-mail");
  r.text[261] = QStringLiteral("Test e-mail %1 sent");
  r.text[262] = QStringLiteral("E-mail %1 not sent: %2");
  r.text[263] = QStringLiteral("Program %1 could not be started: %2");
  r.text[264] = QStringLiteral("Program %1 ended with error code %2");
  r.text[265] = QStringLiteral("Trend");
  r.text[266] = QStringLiteral("Input voltage");
  r.text[267] = QStringLiteral("Output voltage");
  r.text[268] = QStringLiteral("Output current");
  r.text[269] = QStringLiteral("Storage voltage");
  r.text[270] = QStringLiteral("Storage current");
  r.text[271] = QStringLiteral("Temperature");
  r.text[272] = QStringLiteral("Time");
  r.text[273] = QStringLiteral("Trend exported to %1");
  r.text[274] = QStringLiteral("Trend could not be written to %1");
  r.text[275] = QStringLiteral("No values recorded yet");
  r.text[276] = QStringLiteral("connection to %1 port %2 failed: %3");
  r.text[277] = QStringLiteral("login as %1 failed: %2");
  r.text[278] = QStringLiteral("sending failed: %1");
  r.text[279] = QStringLiteral("Sending test e-mail %1 ...");
  r.text[280] = QStringLiteral("This is a test e-mail. The alarm e-mails of this device take the same way.");
  r.text[281] = QStringLiteral("The device did not confirm the setting");
  r.text[282] = QStringLiteral("Allowed: %1 to %2");
  r.text[283] = QStringLiteral("COM Port: ");
  r.text[284] = QStringLiteral("Device scanning...   COM Port: ");
  r.text[285] = QStringLiteral("no usb/rs232 driver found");
  r.text[286] = QStringLiteral("CUSTOM");
  r.text[287] = QStringLiteral("INFINITE");
  r.text[TextSlot::pcShutdownFailedBar] = QStringLiteral(
      "PC shutdown failed (attempt %1): %2. Shut the PC down by hand. Next attempt in %3\u00a0s.");
  r.text[TextSlot::pcShutdownExitCode] = QStringLiteral("exit code %1");
  r.text[TextSlot::pcShutdownNoCommand] = QStringLiteral("no shutdown command found");
  r.text[TextSlot::pcShutdownCancel] = QStringLiteral("Cancel shutdown");
  r.text[TextSlot::alarmStorageLowLeft] = QStringLiteral("Storage nearly empty – about %1 left");
  r.text[TextSlot::alarmStorageLowSince] = QStringLiteral("Storage nearly empty since %1");
  r.text[TextSlot::storageLowLamp] = QStringLiteral("Storage nearly empty");
  r.text[TextSlot::monitoringOffTitle] = QStringLiteral("The UPS is not being monitored");
  r.text[TextSlot::monitoringOffEffect] = QStringLiteral(
      "Power failures are neither logged nor acted on: no e-mail, no program start, no PC shutdown.");
  r.text[TextSlot::gapSuspended] = QStringLiteral("Monitoring was stopped by the user (“Disconnect”).");
  r.text[TextSlot::gapNoPort] =
      QStringLiteral("This PC has no serial port. Connect the UPS with its serial cable or USB adapter.");
  r.text[TextSlot::gapSearching] = QStringLiteral("No UPS answers on the serial ports. Check that it is "
                                                  "connected and switched on; the search goes on by itself.");
  r.text[TextSlot::gapNoAnswer] = QStringLiteral("The chosen %1 does not answer on %2. Check the cable and "
                                                 "the port, or let the device be found automatically.");
  r.text[TextSlot::gapNoModel] = QStringLiteral("No model is chosen. Choose the model and its port on the "
                                                "start page, or let the device be found automatically.");
  r.text[TextSlot::gapOtherModel] = QStringLiteral("A %1 answers on %2, not the chosen %3.");
  r.text[TextSlot::gapUnchosenModel] = QStringLiteral("A %1 answers on %2; no model is chosen.");
  r.text[TextSlot::gapShortSuspended] = QStringLiteral("stopped by the user");
  r.text[TextSlot::gapShortNoPort] = QStringLiteral("no serial port");
  r.text[TextSlot::gapShortNoAnswer] = QStringLiteral("no device answers");
  r.text[TextSlot::gapShortNoModel] = QStringLiteral("no model chosen");
  r.text[TextSlot::gapShortOtherModel] = QStringLiteral("%1 answers");
  r.text[TextSlot::gapServiceTool] = QStringLiteral(
      "The firmware update or the adapter programming of the production page holds the serial port. "
      "Monitoring resumes when it ends.");
  r.text[TextSlot::gapShortServiceTool] = QStringLiteral("firmware update under way");
  r.text[TextSlot::mqttSwitch] = QStringLiteral("Publish to an MQTT broker");
  r.text[TextSlot::mqttBroker] = QStringLiteral("Broker address");
  r.text[TextSlot::mqttConnected] = QStringLiteral("MQTT: publishing to %1");
  r.text[TextSlot::mqttFailed] = QStringLiteral("MQTT: no connection to %1; trying again");
  r.text[TextSlot::mqttEventsDropped] =
      QStringLiteral("MQTT: %1 events could not be kept while the broker was away (the log has them)");
  r.text[TextSlot::mqttUrlRefused] = QStringLiteral("MQTT: %1");
  r.text[TextSlot::mqttNoBroker] = QStringLiteral("MQTT: enter the broker's address to publish");
  r.text[TextSlot::notMonitored] = QStringLiteral("Not monitored: %1");
  r.text[TextSlot::resumeMonitoring] = QStringLiteral("Resume monitoring");
  r.text[TextSlot::findAutomatically] = QStringLiteral("Find the device automatically");
  r.text[TextSlot::takeModel] = QStringLiteral("Use the %1");
  r.text[TextSlot::lastKnownValues] =
      QStringLiteral("Not live: the device's values shown here are the last known, from %1.");
  r.text[TextSlot::pcShutdownCancelled] =
      QStringLiteral("PC shutdown cancelled by the user; the device's request is ignored until it ends");
}

void fillGerman(LanguageRecord &r)
{
  r.text[0] = QStringLiteral("Deutsch");
  r.text[1] = QStringLiteral("Produktion");
  r.text[2] = QStringLiteral("Betrieb");
  r.text[3] = QStringLiteral("Betriebsdauer");
  r.text[4] = QStringLiteral("Betriebsstunden");
  r.text[5] = QStringLiteral("Betriebswochen");
  r.text[6] = QStringLiteral("Verbleibende Wochen");
  r.text[7] = QStringLiteral("Geräteinformation");
  r.text[8] = QStringLiteral("Gerätename");
  r.text[9] = QStringLiteral("FW");
  r.text[10] = QStringLiteral("FA");
  r.text[11] = QStringLiteral("SN");
  r.text[12] = QStringLiteral("USV, 1=1.Batterie ...");
  r.text[13] = QStringLiteral("Schreiben");
  r.text[14] = QStringLiteral("Gerätenummer");
  r.text[15] = QStringLiteral("Verbunden");
  r.text[16] = QStringLiteral("Getrennt");
  r.text[17] = QStringLiteral("Aktivieren");
  r.text[18] = QStringLiteral("Trennen");
  r.text[19] = QStringLiteral("Kein Gerät ausgewählt");
  r.text[20] = QStringLiteral("Verzögerung");
  r.text[21] = QStringLiteral("Programmpfad");
  r.text[22] = QStringLiteral("Durchsuchen");
  r.text[23] = QStringLiteral("Test ausführen");
  r.text[24] = QStringLiteral("Programmstart aktiv");
  r.text[25] = QStringLiteral("Programm ausführen wenn...");
  r.text[26] = QStringLiteral("Keine Temperaturnachführung");
  r.text[27] = QStringLiteral("Instandhaltung");
  r.text[28] = QStringLiteral("Email senden aktiv:");
  r.text[29] = QStringLiteral("Email senden wenn...");
  r.text[30] = QStringLiteral("Konfiguration");
  r.text[31] = QStringLiteral("Betreff:");
  r.text[32] = QStringLiteral("Nachricht:");
  r.text[33] = QStringLiteral("Von:");
  r.text[34] = QStringLiteral("An:");
  r.text[35] = QStringLiteral("Text:");
  r.text[36] = QStringLiteral("Anhang:");
  r.text[37] = QStringLiteral("Benutzername:");
  r.text[38] = QStringLiteral("Passwort:");
  r.text[39] = QStringLiteral("Verschlüsselung:");
  r.text[40] = QStringLiteral("Ereignisprotokoll mitsenden:");
  r.text[41] = QStringLiteral("Eingang");
  r.text[42] = QStringLiteral("Ausgang");
  r.text[43] = QStringLiteral("Umgebungstemp.");
  r.text[44] = QStringLiteral("Kapazität zu groß");
  r.text[45] = QStringLiteral("IPC Modus");
  r.text[46] = QStringLiteral("Alarm");
  r.text[47] = QStringLiteral("Bat. Mode");
  r.text[48] = QStringLiteral("Bat. Charge");
  r.text[49] = QStringLiteral("Ausgang invertieren");
  r.text[50] = QStringLiteral("Anwendungseinstellungen & Parameter");
  r.text[51] = QStringLiteral("Geräteparameter");
  r.text[52] = QStringLiteral("Werkseinstellungen");
  r.text[53] = QStringLiteral("Speichern");
  r.text[54] = QStringLiteral("Importieren");
  r.text[55] = QStringLiteral("Speichern");
  r.text[56] = QStringLiteral("Speicherspannung sehr gering");
  r.text[57] = QStringLiteral("Ladezustand <85%");
  r.text[58] = QStringLiteral("Ladezustandsüberwachung");
  r.text[59] = QStringLiteral("Unterer Wert [%]");
  r.text[60] = QStringLiteral("Oberer Wert [%]");
  r.text[61] = QStringLiteral("Fuse-Mode");
  r.text[62] = QStringLiteral("Eingangsspannungsfehler");
  r.text[63] = QStringLiteral("Hiccup-Mode");
  r.text[64] = QStringLiteral("Speicherslebensdauerende erreicht");
  r.text[65] = QStringLiteral("Save-Mode");
  r.text[66] = QStringLiteral("Netzbetrieb");
  r.text[67] = QStringLiteral("Pufferbetrieb");
  r.text[68] = QStringLiteral("Eingangsspannung sehr gering");
  r.text[69] = QStringLiteral("Ausgangsspannung sehr gering");
  r.text[70] = QStringLiteral("Ausgangsstrom zu hoch");
  r.text[71] = QStringLiteral("Überstrom");
  r.text[72] = QStringLiteral("Kein Pufferbetrieb möglich");
  r.text[73] = QStringLiteral("Ausgang ist ausgeschaltet");
  r.text[74] = QStringLiteral("Akkuspannung sehr gering");
  r.text[75] = QStringLiteral("Ladezustand <85%");
  r.text[76] = QStringLiteral("Akkutausch empfohlen");
  r.text[77] = QStringLiteral("Speichertausch empfohlen");
  r.text[78] = QStringLiteral("Herunterfahren des IPCs");
  r.text[79] = QStringLiteral("Herunterfahren des PCs");
  r.text[80] = QStringLiteral("Tiefentladeschutz");
  r.text[81] = QStringLiteral("R1+R2 nicht verbunden");
  r.text[82] = QStringLiteral("Überlast");
  r.text[83] = QStringLiteral("Einschaltschwelle");
  r.text[84] = QStringLiteral("Abschaltschwelle");
  r.text[85] = QStringLiteral("Pufferschwelle");
  r.text[86] = QStringLiteral("Einschaltstrombegrenzung ");
  r.text[87] = QStringLiteral("Automatische Ladesteuerung");
  r.text[88] = QStringLiteral("Akkumanagement");
  r.text[89] = QStringLiteral("Speichermanagement");
  r.text[90] = QStringLiteral("Ladeschlussspannung");
  r.text[91] = QStringLiteral("Ladeschlussspannung pro Zelle");
  r.text[92] = QStringLiteral("Erhöhte Pufferzeit");
  r.text[93] = QStringLiteral("Erhöhte Lebensdauer");
  r.text[94] = QStringLiteral("Ladestrom");
  r.text[95] = QStringLiteral("Spannung");
  r.text[96] = QStringLiteral("Eingangsspannung");
  r.text[97] = QStringLiteral("Ausgangsspannung");
  r.text[98] = QStringLiteral("Ausgangsstrom");
  r.text[99] = QStringLiteral("Grenzen und Schwellwerte");
  r.text[100] = QStringLiteral("Tiefentladungsschutz");
  r.text[101] = QStringLiteral("Überlastverhalten");
  r.text[102] = QStringLiteral("Fuse-Mode");
  r.text[103] = QStringLiteral("Hiccup-Mode");
  r.text[104] = QStringLiteral("Pufferschwelle bei Überlast");
  r.text[105] = QStringLiteral("Pufferzeitstatus");
  r.text[106] = QStringLiteral("Max. Pufferzeit 8h gemäß \nVDE-AR-N 4110");
  r.text[107] = QStringLiteral("Max. Pufferzeit");
  r.text[108] = QStringLiteral("Benutzerdefinierte Pufferzeit");
  r.text[109] = QStringLiteral("Min. Pufferzeit");
  r.text[110] = QStringLiteral("Verzögerungszeit [s]:");
  r.text[111] = QStringLiteral("Abschaltzeit [s]:");
  r.text[112] = QStringLiteral("Wartezeit [s]:");
  r.text[113] = QStringLiteral("IPC-Signal zum Herunterfahren");
  r.text[114] = QStringLiteral("IPC Leerlauf");
  r.text[115] = QStringLiteral("IPC Verzögerung");
  r.text[116] = QStringLiteral("Programm");
  r.text[117] = QStringLiteral("Start");
  r.text[118] = QStringLiteral("Status");
  r.text[119] = QStringLiteral("Ereignis");
  r.text[120] = QStringLiteral("Parameter");
  r.text[121] = QStringLiteral("Allgemein");
  r.text[122] = QStringLiteral("IPC herunterfahren");
  r.text[123] = QStringLiteral("Allgemein");
  r.text[124] = QStringLiteral("Überlastverhalten");
  r.text[125] = QStringLiteral("Info");
  r.text[126] = QStringLiteral("Buffer Stromlimit");
  r.text[127] = QStringLiteral("Power-Boost");
  r.text[128] = QStringLiteral("Top-Boost");
  r.text[129] = QStringLiteral("Fuse-Mode zurücksetzen");
  r.text[130] = QStringLiteral("Diesen PC herunterfahren");
  r.text[131] = QStringLiteral("Herunterfahrzeit [s]:");
  r.text[132] = QStringLiteral("Shutdown");
  r.text[133] = QStringLiteral("Laden");
  r.text[134] = QStringLiteral("Entladen");
  r.text[135] = QStringLiteral("Sprache");
  r.text[136] = QStringLiteral("Temperatureinheit");
  r.text[137] = QStringLiteral("Temperatur");
  r.text[138] = QStringLiteral("Anwendung bei Hochfahren automatisch starten");
  r.text[139] = QStringLiteral("Kommunikation");
  r.text[140] = QStringLiteral("Gerät automatisch erkennen");
  r.text[141] = QStringLiteral("Automatisch");
  r.text[142] = QStringLiteral("Kommunikationsanschluss");
  r.text[143] = QStringLiteral("Einstellungen");
  r.text[144] = QStringLiteral("Exportieren");
  r.text[145] = QStringLiteral("Kapazität unbekannt");
  r.text[146] = QStringLiteral("Akku unbekannt");
  r.text[147] = QStringLiteral("kein Akku");
  r.text[148] = QStringLiteral("Kommunikationsfehler");
  r.text[149] = QStringLiteral("Als CSV speichern");
  r.text[150] = QStringLiteral("Ereignisse löschen");
  r.text[151] = QStringLiteral("Ereignisprotokoll");
  r.text[152] = QStringLiteral("Gerät");
  r.text[153] = QStringLiteral("Datum");
  r.text[154] = QStringLiteral("Zeit");
  r.text[155] = QStringLiteral("Ereignis");
  r.text[156] = QStringLiteral("Aktueller Status");
  r.text[157] = QStringLiteral("Signalkontakte");
  r.text[158] = QStringLiteral("Einstellung");
  r.text[159] = QStringLiteral("Möglich");
  r.text[160] = QStringLiteral("Systemfehler");
  r.text[161] = QStringLiteral("Sicherheitsabschaltung");
  r.text[162] = QStringLiteral("Eingangsspannung Schwelle");
  r.text[163] = QStringLiteral("Ausgangsspannung Schwelle");
  r.text[164] = QStringLiteral("Ausgangsstrom Schwelle");
  r.text[165] = QStringLiteral("Akkusteuerung");
  r.text[166] = QStringLiteral("Betriebsstunden der USV\nzurücksetzen");
  r.text[167] = QStringLiteral("Konstantstrom");
  r.text[168] = QStringLiteral("Energiegehalt");
  r.text[169] = QStringLiteral("Kapazität");
  r.text[170] = QStringLiteral("Verbleibende Pufferzeit");
  r.text[171] = QStringLiteral("Verstrichene Pufferzeit");
  r.text[172] = QStringLiteral("Erwartete Pufferzeit");
  r.text[173] = QStringLiteral("Erweiterte Einstellungen");
  r.text[174] = QStringLiteral("12V Betrieb");
  r.text[175] = QStringLiteral("Laderegler nicht verfügbar");
  r.text[176] = QStringLiteral("Exklusiver Lademodus");
  r.text[177] = QStringLiteral("Bereitschaft");
  r.text[178] = QStringLiteral("Anwendung maximiert starten");
  r.text[179] = QStringLiteral("Beim Beenden Hinweis anzeigen");
  r.text[180] = QStringLiteral("Automatisch auf Statusseite wechseln");
  r.text[181] = QStringLiteral("Schließen der Anwendung verweigern");
  r.text[182] = QStringLiteral("PC-Schnellstart aktivieren");
  r.text[183] = QStringLiteral("Konfigurationsdatei importieren");
  r.text[184] = QStringLiteral("Min. Eingangsspannung");
  r.text[185] = QStringLiteral("Max. Ausgangsstrom");
  r.text[187] = QStringLiteral("Warnung, Zell Spannung zu hoch");
  r.text[188] = QStringLiteral("Laderegler Temperatur Derating");
  r.text[189] = QStringLiteral("Laderegler Unterspannungsderating");
  r.text[190] = QStringLiteral("Laderegler Zyklensperre Derating");
  r.text[191] = QString();
  r.text[192] = QStringLiteral("Strombegrenzung zu klein gewählt");
  r.text[193] = QStringLiteral("Speicher nicht ausreichend geladen");
  r.text[194] = QStringLiteral("Möchten Sie die Anwendung schließen?");
  r.text[195] = QStringLiteral("Ja");
  r.text[196] = QStringLiteral("Nein");
  r.text[197] = QStringLiteral(
      "\n\n\n\nIBuffer-Boost = 65A \nIlim = Buffer current limit \n\nt1 = 55ms \nt2 = 5s \nt3 = 20s");
  r.text[198] =
      QStringLiteral("\n\n\n\nIBuffer-Boost = 65A \nIlim = Buffer current limit \n\nt1 = 55ms \nt2 = 5s");
  r.text[199] = QStringLiteral(
      "\n\n\n\n\n\nITop-Boost = 100A \nIPower-Boost = 60A \nInom = 44A \n\nt4 = 55ms \nt5 = 5s");
  r.text[200] = QStringLiteral("\n\n\n\n\n\nITop-Boost = 100A \nInom = 44A \n\nt4 = 55ms");
  r.text[201] = QStringLiteral("\n\n\n\n\n\nIPower-Boost = 60A \nInom = 44A \n\nt4 = 5s");
  r.text[202] = QStringLiteral("\n\n\n\n\n\nInom = 44A");
  r.text[203] = QStringLiteral(
      "\n\n\n\nIBuffer-Boost = 65A \nIlim = Buffer current limit \n\nt1 = 55ms \nt2 = 5s \nt3 = 20s");
  r.text[204] =
      QStringLiteral("\n\n\n\nIBuffer-Boost = 65A \nIlim = Buffer current limit \n\nt1 = 55ms \nt2 = 5s");
  r.text[205] = QStringLiteral(
      "\n\n\n\n\n\nITop-Boost = 100A \nIPower-Boost = 60A \nInom = 22A \n\nt4 = 55ms \nt5 = 5s");
  r.text[206] = QStringLiteral("\n\n\n\n\n\nITop-Boost = 100A \nInom = 22A \n\nt4 = 55ms");
  r.text[207] = QStringLiteral("\n\n\n\n\n\nIPower-Boost = 60A \nInom = 22A \n\nt4 = 5s");
  r.text[208] = QStringLiteral("\n\n\n\n\n\nInom = 22A");
  r.text[209] = QStringLiteral("\n\n\n\nIBuffer-Boost = 15A \nIlim = 10A \n\nt1 = 55ms \nt2 = 5s \nt3 = 20s");
  r.text[210] = QStringLiteral("\n\n\n\nIBuffer-Boost = 15A \nIlim = 10A \n\nt1 = 55ms \nt2 = 5s");
  r.text[211] = QStringLiteral(
      "\n\n\n\n\n\nITop-Boost = 15A \nIPower-Boost = 11A \nInom = 10A \n\nt4 = 55ms \nt5 = 5s");
  r.text[212] = QStringLiteral("\n\n\n\n\n\nITop-Boost = 15A \nInom = 10A \n\nt4 = 55ms");
  r.text[213] = QStringLiteral("\n\n\n\n\n\nIPower-Boost = 11A \nInom = 10A \n\nt4 = 5s");
  r.text[214] = QStringLiteral("\n\n\n\n\n\nInom = 10A");
  r.text[215] = QStringLiteral("\n\n\n\nIBuffer-Boost = 30A \nIlim = 20A \n\nt1 = 55ms \nt2 = 5s \nt3 = 20s");
  r.text[216] = QStringLiteral("\n\n\n\nIBuffer-Boost = 30A \nIlim = 20A \n\nt1 = 55ms \nt2 = 5s");
  r.text[217] = QStringLiteral(
      "\n\n\n\n\n\nITop-Boost = 30A \nIPower-Boost = 22A \nInom = 10A \n\nt4 = 55ms \nt5 = 5s");
  r.text[218] = QStringLiteral("\n\n\n\n\n\nITop-Boost = 30A \nInom = 20A \n\nt4 = 55ms");
  r.text[219] = QStringLiteral("\n\n\n\n\n\nIPower-Boost = 22A \nInom = 20A \n\nt4 = 5s");
  r.text[220] = QStringLiteral("\n\n\n\n\n\nInom = 20A");
  r.text[221] = QStringLiteral("\n\n\n\nIBuffer-Boost = 60A \nIlim = 40A \n\nt1 = 55ms \nt2 = 5s \nt3 = 20s");
  r.text[222] = QStringLiteral("\n\n\n\nIBuffer-Boost = 60A \nIlim = 40A \n\nt1 = 55ms \nt2 = 5s");
  r.text[223] = QStringLiteral(
      "\n\n\n\n\n\nITop-Boost = 60A \nIPower-Boost = 44A \nInom = 40A \n\nt4 = 55ms \nt5 = 5s");
  r.text[224] = QStringLiteral("\n\n\n\n\n\nITop-Boost = 60A \nInom = 40A \n\nt4 = 55ms");
  r.text[225] = QStringLiteral("\n\n\n\n\n\nIPower-Boost = 44A \nInom = 40A \n\nt4 = 5s");
  r.text[226] = QStringLiteral("\n\n\n\n\n\nInom = 40A");
  r.text[227] =
      QStringLiteral("Die gewählte Datei ist die verwendete Datenbank; es wurde nichts importiert.");
  r.text[228] = QStringLiteral("Die gewählte Datei ist keine Talvane-Datenbank; es wurde nichts importiert.");
  r.text[229] = QStringLiteral("Parameter können nur bei verbundenem Gerät gespeichert werden.");
  r.text[230] = QStringLiteral("Herunterfahren des PCs fehlgeschlagen");
  r.text[231] = QStringLiteral("Import fehlgeschlagen; die Datenbank ist unverändert.");
  r.text[232] = QStringLiteral("Keine Verbindung seit %1");
  r.text[233] = QStringLiteral("Diesen Computer herunterfahren, wenn die USV es verlangt? Nicht gespeicherte "
                               "Arbeit auf diesem Computer kann verloren gehen.");
  r.text[234] = QStringLiteral("PC wird in %1 s heruntergefahren");
  r.text[235] = QStringLiteral("Befehl zum Herunterfahren des PCs erteilt");
  r.text[236] = QStringLiteral("PC wurde nicht heruntergefahren; die Überwachung läuft wieder");
  r.text[237] = QStringLiteral("E-Mail %1 wurde vor dem Programmende nicht gesendet");
  r.text[238] = QStringLiteral("Unbekannt");
  r.text[TextSlot::nutServerSwitch] = QStringLiteral("USV für andere Computer bereitstellen (NUT)");
  r.text[TextSlot::nutServerUser] = QStringLiteral("Benutzername");
  r.text[TextSlot::nutServerPassword] = QStringLiteral("Passwort");
  r.text[TextSlot::databaseUnusable] =
      QStringLiteral("%1 ist keine Datenbank: Ereignisse und Einstellungen werden nicht gespeichert.");
  r.text[TextSlot::eventLogBehind] =
      QStringLiteral("Ereignisprotokoll im Rückstand: %1 Ereignisse warten auf die Datenbank");
  r.text[TextSlot::mailFieldRefused] =
      QStringLiteral("Nicht übernommen: Adressen und Benutzernamen dürfen keine Steuerzeichen enthalten.");
  r.text[TextSlot::mailReportShortened] =
      QStringLiteral("Das angehängte Ereignisprotokoll ist auf die neuesten %1 von %2 Einträgen "
                     "gekürzt, damit die E-Mail ihre Größenbegrenzung einhält.");
  r.text[TextSlot::mailAttachmentLeftOut] = QStringLiteral(
      "Der Mailserver hat diese E-Mail mit ihren Anhängen abgelehnt; sie wurde ohne Anhänge gesendet.");
  r.text[247] = QStringLiteral("Pufferbetrieb seit %1");
  r.text[248] = QStringLiteral("Überlast seit %1");
  r.text[249] = QStringLiteral("Batterie tauschen seit %1");
  r.text[250] = QStringLiteral("IPC-Abschaltung läuft seit %1");
  r.text[251] = QStringLiteral("Sicherung gespeichert als %1");
  r.text[252] = QStringLiteral("Sicherung konnte nicht nach %1 geschrieben werden");
  r.text[253] = QStringLiteral("Einstellungen wiederhergestellt aus %1");
  r.text[254] = QStringLiteral("Ereignisprotokoll exportiert nach %1");
  r.text[255] = QStringLiteral("Ereignisprotokoll konnte nicht nach %1 geschrieben werden");
  r.text[256] = QStringLiteral("Ereignisprotokoll gelöscht");
  r.text[257] = QStringLiteral("An das Gerät gesendet, Bestätigung steht aus");
  r.text[258] = QStringLiteral("Das Gerät hat die neue Einstellung bestätigt");
  r.text[259] = QStringLiteral("Nicht gesendet: kein Gerät verbunden");
  r.text[260] = QStringLiteral("Test-E-Mail senden");
  r.text[261] = QStringLiteral("Test-E-Mail %1 gesendet");
  r.text[262] = QStringLiteral("E-Mail %1 nicht gesendet: %2");
  r.text[263] = QStringLiteral("Programm %1 konnte nicht gestartet werden: %2");
  r.text[264] = QStringLiteral("Programm %1 endete mit Fehlercode %2");
  r.text[265] = QStringLiteral("Verlauf");
  r.text[266] = QStringLiteral("Eingangsspannung");
  r.text[267] = QStringLiteral("Ausgangsspannung");
  r.text[268] = QStringLiteral("Ausgangsstrom");
  r.text[269] = QStringLiteral("Speicherspannung");
  r.text[270] = QStringLiteral("Speicherstrom");
  r.text[271] = QStringLiteral("Temperatur");
  r.text[272] = QStringLiteral("Zeit");
  r.text[273] = QStringLiteral("Verlauf exportiert nach %1");
  r.text[274] = QStringLiteral("Verlauf konnte nicht nach %1 geschrieben werden");
  r.text[275] = QStringLiteral("Noch keine Werte aufgezeichnet");
  r.text[276] = QStringLiteral("Verbindung zu %1, Port %2 fehlgeschlagen: %3");
  r.text[277] = QStringLiteral("Anmeldung als %1 fehlgeschlagen: %2");
  r.text[278] = QStringLiteral("Senden fehlgeschlagen: %1");
  r.text[279] = QStringLiteral("Test-E-Mail %1 wird gesendet ...");
  r.text[280] =
      QStringLiteral("Dies ist eine Test-E-Mail. Die Alarm-E-Mails dieses Geräts nehmen denselben Weg.");
  r.text[281] = QStringLiteral("Das Gerät hat die Einstellung nicht bestätigt");
  r.text[282] = QStringLiteral("Erlaubt: %1 bis %2");
  r.text[283] = QStringLiteral("Schnittstelle: ");
  r.text[284] = QStringLiteral("Gerätesuche ...   Schnittstelle: ");
  r.text[285] = QStringLiteral("Kein USB/RS232-Treiber gefunden");
  r.text[286] = QStringLiteral("INDIVIDUELL");
  r.text[287] = QStringLiteral("UNENDLICH");
  r.text[TextSlot::pcShutdownFailedBar] = QStringLiteral(
      "Herunterfahren des PCs fehlgeschlagen (Versuch %1): %2. Bitte den PC von Hand herunterfahren. "
      "Nächster Versuch in %3\u00a0s.");
  r.text[TextSlot::pcShutdownExitCode] = QStringLiteral("Rückgabewert %1");
  r.text[TextSlot::pcShutdownNoCommand] = QStringLiteral("kein Befehl zum Herunterfahren gefunden");
  r.text[TextSlot::pcShutdownCancel] = QStringLiteral("Herunterfahren abbrechen");
  r.text[TextSlot::alarmStorageLowLeft] = QStringLiteral("Speicher fast leer – noch etwa %1");
  r.text[TextSlot::alarmStorageLowSince] = QStringLiteral("Speicher fast leer seit %1");
  r.text[TextSlot::storageLowLamp] = QStringLiteral("Speicher fast leer");
  r.text[TextSlot::monitoringOffTitle] = QStringLiteral("Die USV wird nicht überwacht");
  r.text[TextSlot::monitoringOffEffect] = QStringLiteral("Stromausfälle werden weder protokolliert noch "
                                                         "behandelt: keine E-Mail, kein Programmstart, kein "
                                                         "Herunterfahren des PCs.");
  r.text[TextSlot::gapSuspended] = QStringLiteral("Die Überwachung wurde vom Benutzer beendet („Trennen“).");
  r.text[TextSlot::gapNoPort] =
      QStringLiteral("Dieser PC hat keine serielle Schnittstelle. Schließen Sie die USV "
                     "mit ihrem seriellen Kabel oder USB-Adapter an.");
  r.text[TextSlot::gapSearching] = QStringLiteral("An den seriellen Schnittstellen antwortet keine USV. "
                                                  "Prüfen Sie, ob sie angeschlossen und eingeschaltet "
                                                  "ist; die Suche läuft von selbst weiter.");
  r.text[TextSlot::gapNoAnswer] =
      QStringLiteral("Das gewählte Gerät %1 antwortet nicht an %2. Prüfen Sie Kabel "
                     "und Schnittstelle oder lassen Sie das Gerät automatisch suchen.");
  r.text[TextSlot::gapNoModel] =
      QStringLiteral("Kein Modell gewählt. Wählen Sie Modell und Schnittstelle auf der "
                     "Startseite oder lassen Sie das Gerät automatisch suchen.");
  r.text[TextSlot::gapOtherModel] = QStringLiteral("An %2 antwortet ein %1, nicht das gewählte Gerät %3.");
  r.text[TextSlot::gapUnchosenModel] = QStringLiteral("An %2 antwortet ein %1; kein Modell ist gewählt.");
  r.text[TextSlot::gapShortSuspended] = QStringLiteral("vom Benutzer beendet");
  r.text[TextSlot::gapShortNoPort] = QStringLiteral("keine serielle Schnittstelle");
  r.text[TextSlot::gapShortNoAnswer] = QStringLiteral("kein Gerät antwortet");
  r.text[TextSlot::gapShortNoModel] = QStringLiteral("kein Modell gewählt");
  r.text[TextSlot::gapShortOtherModel] = QStringLiteral("%1 antwortet");
  r.text[TextSlot::gapServiceTool] = QStringLiteral(
      "Das Firmware-Update oder die Adapterprogrammierung der Produktionsseite belegt die serielle "
      "Schnittstelle. Die Überwachung wird danach fortgesetzt.");
  r.text[TextSlot::gapShortServiceTool] = QStringLiteral("Firmware-Update läuft");
  r.text[TextSlot::mqttSwitch] = QStringLiteral("An einen MQTT-Broker senden");
  r.text[TextSlot::mqttBroker] = QStringLiteral("Broker-Adresse");
  r.text[TextSlot::mqttConnected] = QStringLiteral("MQTT: sendet an %1");
  r.text[TextSlot::mqttFailed] = QStringLiteral("MQTT: keine Verbindung zu %1; neuer Versuch folgt");
  r.text[TextSlot::mqttEventsDropped] = QStringLiteral(
      "MQTT: %1 Ereignisse konnten nicht gehalten werden, während der Broker fehlte (das Protokoll hat sie)");
  r.text[TextSlot::mqttUrlRefused] = QStringLiteral("MQTT: %1");
  r.text[TextSlot::mqttNoBroker] = QStringLiteral("MQTT: Adresse des Brokers eingeben, um zu senden");
  r.text[TextSlot::notMonitored] = QStringLiteral("Nicht überwacht: %1");
  r.text[TextSlot::resumeMonitoring] = QStringLiteral("Überwachung fortsetzen");
  r.text[TextSlot::findAutomatically] = QStringLiteral("Gerät automatisch suchen");
  r.text[TextSlot::takeModel] = QStringLiteral("%1 übernehmen");
  r.text[TextSlot::lastKnownValues] =
      QStringLiteral("Nicht aktuell: Die hier gezeigten Gerätewerte sind die zuletzt bekannten, von %1.");
  r.text[TextSlot::pcShutdownCancelled] =
      QStringLiteral("Herunterfahren des PCs vom Benutzer abgebrochen; die Anforderung des Geräts wird bis "
                     "zu ihrem Ende übergangen");
}

} // namespace

void fillLanguageTable(LanguageTable &table)
{
  table.count = 1;
  fillEnglish(table.languages[0]);
  table.count = 2;
  fillGerman(table.languages[1]);
}
