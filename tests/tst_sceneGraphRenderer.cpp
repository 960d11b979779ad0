// Which OpenGL renderers run on the CPU: there the window draws with Qt Quick's software renderer.
#include "app/sceneGraphRenderer.h"

#include <QtTest>

class SceneGraphRendererTest : public QObject
{
  Q_OBJECT

private slots:
  void softwareRasterizersAreKnown_data()
  {
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("onTheCpu");
    QTest::newRow("Mesa llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
    QTest::newRow("Mesa softpipe") << QByteArray("softpipe") << true;
    QTest::newRow("Mesa swrast") << QByteArray("Mesa DRI swrast") << true;
    QTest::newRow("Windows without driver") << QByteArray("GDI Generic") << true;
    QTest::newRow("Windows basic driver") << QByteArray("Microsoft Basic Render Driver") << true;
    QTest::newRow("no OpenGL at all") << QByteArray() << true;
    QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
    QTest::newRow("AMD") << QByteArray("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)") << false;
    QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce GTX 1650/PCIe/SSE2") << false;
    QTest::newRow("virtual machine GPU") << QByteArray("SVGA3D; build: RELEASE; LLVM;") << false;
  }

  void softwareRasterizersAreKnown()
  {
    QFETCH(QByteArray, renderer);
    QFETCH(bool, onTheCpu);
    QCOMPARE(isSoftwareRasterizer(renderer), onTheCpu);
  }
};

QTEST_GUILESS_MAIN(SceneGraphRendererTest)
#include "tst_sceneGraphRenderer.moc"
