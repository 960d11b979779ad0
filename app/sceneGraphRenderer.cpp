#include "sceneGraphRenderer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace
{
// The renderer string of the default OpenGL context; empty when there is no OpenGL at all.
QByteArray openGlRenderer()
{
  QOpenGLContext context;
  if (!context.create())
    return {};
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!surface.isValid() || !context.makeCurrent(&surface))
    return {};
  const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
  const QByteArray renderer(name ? name : "");
  context.doneCurrent();
  return renderer;
}

void useSoftware()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
#else
  QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
#endif
}

void useOpenGl()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
  QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
#else
  QQuickWindow::setSceneGraphBackend(QString()); // Qt's default, which is OpenGL
#endif
}
} // namespace

bool isSoftwareRasterizer(const QByteArray &glRenderer)
{
  if (glRenderer.isEmpty())
    return true; // no OpenGL: nothing else would draw at all
  const QByteArray name = glRenderer.toLower();
  for (const char *cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic",
                          "microsoft basic render driver", "swiftshader"}) {
    if (name.contains(cpu))
      return true;
  }
  return false;
}

QString chooseSceneGraphRenderer(SceneGraphRenderer choice)
{
  switch (choice) {
  case SceneGraphRenderer::Software:
    useSoftware();
    return QStringLiteral("software renderer, as the command line asks");
  case SceneGraphRenderer::OpenGl:
    useOpenGl();
    return QStringLiteral("OpenGL renderer, as the command line asks");
  case SceneGraphRenderer::Automatic:
    break;
  }
  for (const char *variable : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE"}) {
    if (qEnvironmentVariableIsSet(variable))
      return QStringLiteral("renderer as %1 says").arg(QLatin1String(variable));
  }
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
    return QStringLiteral("default renderer of the %1 platform").arg(platform);
  const QByteArray renderer = openGlRenderer();
  if (isSoftwareRasterizer(renderer)) {
    useSoftware();
    return QStringLiteral("software renderer: OpenGL runs on the CPU here (%1)")
        .arg(renderer.isEmpty() ? QStringLiteral("no OpenGL") : QString::fromLatin1(renderer));
  }
  return QStringLiteral("OpenGL renderer on %1").arg(QString::fromLatin1(renderer));
}
