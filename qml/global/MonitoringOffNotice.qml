import QtQuick 2.15
import QtQuick.Controls 2.15

// The UPS is not being monitored: says so, what it means, why, and offers the one action that
// resumes it. Hidden while it is monitored. Positioners rather than layouts, so that the wrapped
// texts' height follows the width the page gives without a loop.
Rectangle {
    id: notice

    property var record // the process record with the monitoring members

    readonly property bool off: !!record && !!record.monitoringOff
    readonly property int margin: 12
    visible: off
    implicitHeight: off ? Math.max(idTexts.height, idResume.visible ? idResume.height : 0) + 2 * margin : 0
    radius: 4
    color: "#fff4e0"
    border.color: idGlobal.alarmColor("notMonitored")
    border.width: 2
    Accessible.role: Accessible.AlertMessage
    Accessible.name: off ? record.monitoringOffTitle + ". " + record.monitoringOffReason : ""

    Label {
        id: idSign
        x: notice.margin
        y: notice.margin
        text: "⚠"
        font.pixelSize: idGlobal.titlePixelSize + 10
        color: idGlobal.alarmColor("notMonitored")
    }
    Column {
        id: idTexts
        x: idSign.x + idSign.width + notice.margin
        y: notice.margin
        width: Math.max(0, (idResume.visible ? idResume.x : notice.width) - x - notice.margin)
        spacing: 4
        Label {
            objectName: "monitoringOffTitle"
            width: parent.width
            text: notice.off ? notice.record.monitoringOffTitle : ""
            font.pixelSize: idGlobal.titlePixelSize + 2
            font.bold: true
            color: idGlobal.alarmColor("notMonitored")
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "monitoringOffReason"
            width: parent.width
            text: notice.off ? notice.record.monitoringOffReason : ""
            font.pixelSize: idGlobal.fontPixelSize + 1
            font.bold: true
            color: idGlobal.infoPageTextColor
            wrapMode: Text.WordWrap
        }
        Label {
            width: parent.width
            text: notice.off ? notice.record.monitoringOffEffect : ""
            font.pixelSize: idGlobal.fontPixelSize
            color: idGlobal.infoPageVariableColor
            wrapMode: Text.WordWrap
        }
    }
    MyButton {
        id: idResume
        objectName: "monitoringResumeButton"
        x: notice.width - width - notice.margin
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, notice.width / 3)
        visible: notice.off && notice.record.monitoringResumeText !== ""
        text: notice.off ? notice.record.monitoringResumeText : ""
        Accessible.name: text
        onClicked: cppClass.receiveFromQml_ResumeMonitoring()
    }
}
