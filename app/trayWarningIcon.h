// The tray's icon while the UPS is not monitored.
#pragma once

#include <QIcon>

// The program's icon `logo` with a warning sign in its lower right corner.
QIcon trayWarningIcon(const QString &logo);
