/*
 * Paints a small scene with a button, a switch and a popup in Qt Quick's software renderer and
 * reads pixels back from the window. initTestCase writes the scene to a temporary folder, loads it
 * through an engine set up by AppServices::prepareEngine, and keeps the view in a member that both
 * drawing tests grab from. The last test needs no view: it runs writeSoftwareRippleControls on a
 * folder of its own and judges by file text and modification times which files were written.
 */
#include "support/test_main.h"
#include "platform/app_services.h"
#include "platform/software_elevation.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

// Within a few steps of each channel (the layers blend the edges of what they show).
bool near(QColor a, QColor b)
{
    // Each channel may be off by up to 8, so (6, 130, 3) still passes for (0, 128, 0), while white
    // against red fails by 255 in green and blue. Alpha is not compared.
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 && std::abs(a.blue() - b.blue()) <= 8;
}

} // namespace

// The style's raised controls in Qt Quick's software renderer (offscreen draws with it): their
// shadow effect, which that renderer skips, must not take the control with it.
class TestSoftwareStyle : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Created before the engine and read after the view and engine are gone, so warnings from
    // loading, drawing and teardown all count.
    std::unique_ptr<WarningCollector> m_warnings;
    // Holds the scene file and is handed to prepareEngine. Declared ahead of the engine and the
    // view, it is destroyed after them.
    QTemporaryDir m_dir;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickView> m_view;

private Q_SLOTS:
    void initTestCase()
    {
        m_warnings = std::make_unique<WarningCollector>();
        const QString scene = m_dir.filePath(QStringLiteral("scene.qml"));
        QFile file(scene);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The positions are tied to the tests below: the sample points in raisedControlsDraw_data
        // and the scanned rectangle in aSwitchShowsItsHandle. The button's label is a blank, so no
        // glyph covers the fill.
        file.write(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
Rectangle {
    width: 400; height: 300
    color: "white"
    Button { x: 10; y: 10; width: 120; height: 48; text: " "; Material.background: "red" }
    Switch { x: 10; y: 80; checked: true; Material.accent: "blue" }
    Popup {
        x: 200; y: 100; width: 150; height: 100
        visible: true
        closePolicy: Popup.NoAutoClose
        Material.background: "green"
    }
}
)");
        // Closing flushes the text to disk before setSource reads it.
        file.close();
        m_engine = std::make_unique<QQmlEngine>();
        AppServices::prepareEngine(m_engine.get(), m_dir.path());
        m_view = std::make_unique<QQuickView>(m_engine.get(), nullptr);
        m_view->setSource(QUrl::fromLocalFile(scene));
        QVERIFY2(m_view->status() == QQuickView::Ready, qPrintable(m_warnings->warnings().join(u'\n')));
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        // Asked after the window is exposed, when the scene graph has chosen its graphics API. A
        // skip in initTestCase leaves out the test functions of the whole class.
        if (m_view->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
            QSKIP("drawn by another renderer");
    }
    void cleanupTestCase()
    {
        // The view uses the engine, so it goes first.
        m_view.reset();
        m_engine.reset();
        QVERIFY2(m_warnings->warnings().isEmpty(), qPrintable(m_warnings->warnings().join(u'\n')));
    }

    void raisedControlsDraw_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour");
        // The button spans x 10 to 130 and y 10 to 58, so (30, 34) lies at half height near its
        // left end. The popup's point is its centre: 200 + 75 and 100 + 50. QML's "green" is (0,
        // 128, 0), unlike Qt::green with 255.
        QTest::newRow("a raised button's fill") << QPoint(30, 34) << QColor(Qt::red);
        QTest::newRow("a popup's background") << QPoint(275, 150) << QColor(0, 128, 0);
    }
    void raisedControlsDraw()
    {
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        // Grabs again until the colour fits or the time runs out, because a first frame can catch
        // the popup's opening transition half way.
        QTRY_VERIFY2(near(m_view->grabWindow().pixelColor(at), colour),
                     qPrintable(m_view->grabWindow().pixelColor(at).name()));
    }

    // The handle of a switch that is on: a disc of the accent at the track's right end.
    void aSwitchShowsItsHandle()
    {
        const QImage image = m_view->grabWindow();
        int handle = 0;
        for (int y = 80; y < 130; ++y)
            for (int x = 10; x < 90; ++x)
                handle += near(image.pixelColor(x, y), QColor(Qt::blue));
        // The scan covers 80 by 50 pixels and adds 1 for each blue one. A disc 20 pixels across
        // would give about 314, while a few stray edge pixels stay under 100.
        QVERIFY2(handle > 100, qPrintable(QString::number(handle)));
    }

    // The style's copies are written once: a later start leaves them as they are, and one that
    // differs (another Qt's text, a damaged file) is written again, alone.
    void rippleCopiesAreWrittenOnlyWhereTheyDiffer()
    {
        QTemporaryDir folder;
        const QHash<QString, QUrl> first = writeSoftwareRippleControls(folder.path());
        QVERIFY(first.contains(QStringLiteral("Button")) && first.contains(QStringLiteral("Switch")));
        // Reads the times from disk at each call, for the files listed in the first result.
        const auto stamps = [&] {
            QHash<QString, QDateTime> out;
            for (auto it = first.cbegin(); it != first.cend(); ++it)
                out.insert(it.key(), QFileInfo(it.value().toLocalFile()).lastModified());
            return out;
        };
        const QHash<QString, QDateTime> written = stamps();
        QFile button(first.value(QStringLiteral("Button")).toLocalFile());
        QVERIFY(button.open(QIODevice::ReadOnly));
        const QByteArray text = button.readAll();
        button.close();
        // Lets the clock move on, so that a rewrite by the next call would show as a later time.
        QTest::qWait(20);

        QCOMPARE(writeSoftwareRippleControls(folder.path()), first);
        QCOMPARE(stamps(), written);

        QVERIFY(button.open(QIODevice::WriteOnly | QIODevice::Truncate));
        button.write("damaged");
        button.close();
        // Without this pause the repaired file could carry the same time as the damaged one, and
        // the strict comparison below would fail.
        QTest::qWait(20);
        const QDateTime damaged = QFileInfo(button.fileName()).lastModified();
        QCOMPARE(writeSoftwareRippleControls(folder.path()), first);
        QVERIFY(button.open(QIODevice::ReadOnly));
        QCOMPARE(button.readAll(), text);
        // take() removes Button from the map after its time is checked, so what is left can be
        // compared with the first times of the other controls.
        QHash<QString, QDateTime> again = stamps();
        QVERIFY(again.take(QStringLiteral("Button")) > damaged);
        QHash<QString, QDateTime> others = written;
        others.remove(QStringLiteral("Button"));
        QCOMPARE(again, others);
    }
};

VELTARO_TEST_MAIN(TestSoftwareStyle)
#include "tst_software_style.moc"
