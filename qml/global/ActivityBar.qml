import QtQuick 2.15
import QtQuick.Controls 2.15

// A bar with a block that moves along while `running`: says "still working" at a few steps a
// second. Qt Quick Controls' indeterminate progress bar animates on every frame the window can
// draw, which kept an idle window drawing without pause while the link searched for a device.
Control {
    id: bar

    property bool running: false
    readonly property int steps: 8
    property int step: 0

    implicitWidth: 116
    implicitHeight: 6
    padding: 0

    background: Rectangle {
        color: bar.palette.midlight
    }
    contentItem: Item {
        Rectangle {
            objectName: "activityBlock"
            width: parent.width / 4
            height: parent.height
            x: (parent.width - width) * bar.step / (bar.steps - 1)
            color: bar.palette.dark
        }
    }
    Timer {
        interval: 150
        repeat: true
        running: bar.running && bar.visible
        onTriggered: bar.step = (bar.step + 1) % bar.steps
    }
}
