#include "staticRecords.h"

#include "common/languageTable.h"
#include "common/uiRecords.h"
#include "common/vendorData.h"

void fillMainWindowRecord(MainWindowStruct &r, const LanguageTable &lang)
{
  auto t = [&lang](int slot) { return languageText(lang, slot); };
  r.runProgram_Button = t(TextSlot::runProgram);
  r.start_Button = t(TextSlot::start);
  r.status_Button = t(TextSlot::status);
  r.event_Button = t(TextSlot::eventPage);
  r.parameter_Button = t(TextSlot::parameter);
  r.generalSystem_Button = t(TextSlot::mainPage);
  r.ipcSettungsSystem_Button = t(TextSlot::ipcShutdownPage);
  r.generalParamter_Button = t(TextSlot::general);
  r.overloadBehaviorParamter_Button = t(TextSlot::overloadBehaviorPage);
  r.about_Button = t(TextSlot::about);
  r.setParameterSettings_Bezeichnung = t(TextSlot::settingsAndParameters);
  r.setUpsParameter_Bezeichnung = t(TextSlot::deviceParameters);
  r.setFactorySettings_Bezeichnung = t(TextSlot::restoreFactoryDefault);
  r.saveSettings_Bezeichnung = t(TextSlot::saveParameters);
  r.restoreSettings_Bezeichnung = t(TextSlot::importParameters);
  r.applySetting_Bezeichnung = t(TextSlot::applyParameters);
}

void fillIpcSettingRecord(IpcSettingStruct &r, const LanguageTable &lang)
{
  auto t = [&lang](int slot) { return languageText(lang, slot); };
  r.delayTime_Label = t(TextSlot::delayTime);
  r.ipcShutdownTime_Label = t(TextSlot::ipcShutdownTime);
  r.ipcIdleTime_Label = t(TextSlot::idleTime);
  r.IpcEnable_label = t(TextSlot::ipcShutdownSignal);
  r.textFastStartupMessage = t(TextSlot::enableFastPcStartup);
  r.IpcEnableCheckbox_Text.clear();
  r.u_in_image = Pictures::ipcInputGrey;
  r.u_in_image_color = Pictures::ipcInput;
  r.u_out_image = Pictures::ipcOutputGrey;
  r.u_out_image_color = Pictures::ipcOutput;
  r.signal_image = Pictures::ipcSignalGrey;
  r.signal_image_color = Pictures::ipcSignal;
  r.ipc_image = Pictures::ipcShutdownGrey;
  r.ipc_image_color = Pictures::ipcShutdown;
  r.pc_image = Pictures::ipcPcGrey;
  r.pc_image_color = Pictures::ipcPc;
}

void fillPcShutdownRecord(PcShutdownStruct &r, const LanguageTable &lang)
{
  r.groupBoxPcShutdown_Text = languageText(lang, TextSlot::shutdownThisComputer);
  r.shutdownTime_Text = languageText(lang, TextSlot::pcShutdownTime);
  r.pcShutdownConfirm_Text = languageText(lang, TextSlot::pcShutdownConfirm);
  r.u_pcShutdown_image = Pictures::pcShutdown;
  r.u_pcShutdown_image_color = Pictures::pcShutdown;
}

void fillSystemWindowRecord(SystemWindowStruct &r, const LanguageTable &lang)
{
  auto t = [&lang](int slot) { return languageText(lang, slot); };
  r.textLanguage = t(TextSlot::language);
  r.textTemperatureUnit = t(TextSlot::temperatureUnit);
  r.textStartTalvanewithPcStart = t(TextSlot::startWithPc);
  r.appOpenAsMaximized = t(TextSlot::startMaximised);
  r.textShowCloseMessage = t(TextSlot::closeWithNotification);
  r.textSwitchToStatusPage = t(TextSlot::switchToStatusPage);
  r.textDenyAppClosing = t(TextSlot::denyApplicationClosing);
  r.textLoadConfigFileMessage = t(TextSlot::importConfigFile);
  r.textGroupBoxCommunication = t(TextSlot::communication);
  r.textAutomaticDeviceScanning = t(TextSlot::automaticDeviceScanning);
  r.textCommunicationPort = t(TextSlot::communicationPort);
  r.textGroupBoxSettings = t(TextSlot::settings);
  r.textBackupFile = t(TextSlot::exportButton);
  r.saveAsCsv = t(TextSlot::saveAsCsv);
  r.clearEvents = t(TextSlot::clearEvents);
  r.currentStateIndicator = t(TextSlot::currentStateIndicator);
  r.eventsProtocol = t(TextSlot::eventProtocol);
  r.signalContact = t(TextSlot::signalContact);
  r.tableViewColumnDevice = t(TextSlot::deviceColumn);
  r.tableViewColumnDate = t(TextSlot::date);
  r.tableViewColumnTime = t(TextSlot::time);
  r.tableViewColumnEvent = t(TextSlot::eventColumn);
  r.overloadSettings = t(TextSlot::setting);
  r.overloadPossible = t(TextSlot::possible);
  r.appCloseMessage = t(TextSlot::closeApplicationQuestion);
  r.yesText = t(TextSlot::yes);
  r.noText = t(TextSlot::no);
}

void fillStatusWindowFixedParts(StatusWindowStruct &r)
{
  r.infos_image = Pictures::infos;
  r.softwareInformation = softwareVersionText;
  r.infotextQT = qtInformationText();
}

void fillProgramstartLabels(ProgramstartWindowStruct &r, const LanguageTable &lang)
{
  auto t = [&lang](int slot) { return languageText(lang, slot); };
  r.programstartDelay_label = t(TextSlot::delay);
  r.programstartPath_label = t(TextSlot::programPath);
  r.programstartButtonBrowser_label = t(TextSlot::browse);
  r.programstartButtonTest_label = t(TextSlot::runTest);
  r.programstart_activ_text = t(TextSlot::programStartActivate);
  r.programStartIfEventsOccurs_text = t(TextSlot::startProgramIf);
}

void fillEmailLabels(EmailWindowStruct &r, const LanguageTable &lang)
{
  auto t = [&lang](int slot) { return languageText(lang, slot); };
  r.emailButtonBrowser_label = t(TextSlot::browse);
  r.email_activ_text = t(TextSlot::emailSendActivate);
  r.emailIfEventsOccurs_text = t(TextSlot::sendEmailIf);
  r.emailConfiguration = t(TextSlot::configuration);
  r.emailSubject = t(TextSlot::mailSubject);
  r.emailMessage = t(TextSlot::mailMessage);
  r.emailFrom = t(TextSlot::mailFrom);
  r.emailTo = t(TextSlot::mailTo);
  r.emailText = t(TextSlot::mailText);
  r.emailPath_label = t(TextSlot::mailAttachment);
  r.emailUsername = t(TextSlot::mailUserName);
  r.emailPassword = t(TextSlot::mailPassword);
  r.emailConding = t(TextSlot::mailEncryption);
  r.eventReport_Attachment_Text = t(TextSlot::sendEventReport);
  r.emailTestButton_label = t(TextSlot::mailTestButton);
}
