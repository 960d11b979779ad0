// The renderer of the window's scene graph. Qt Quick's OpenGL renderer draws the whole window for
// every frame; its software renderer draws only what changed. Where OpenGL itself runs on the CPU
// (no GPU: Mesa's llvmpipe, softpipe or swrast, Windows' GDI or basic render driver), the software
// renderer costs a fraction of the CPU and memory, and looks the same.
#pragma once

#include "commandLine.h"

#include <QByteArray>
#include <QString>

// Whether an OpenGL renderer string (GL_RENDERER) names a rasterizer that runs on the CPU.
bool isSoftwareRasterizer(const QByteArray &glRenderer);

// Sets the renderer before the first window exists. Automatic leaves the choice to QT_QUICK_BACKEND
// when it is set, and to Qt on the test platforms (offscreen, minimal); otherwise it asks OpenGL
// what it runs on. Returns what was chosen and why, for the log.
QString chooseSceneGraphRenderer(SceneGraphRenderer choice);
