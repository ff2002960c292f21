// Where the only OpenGL is a software rasteriser the application draws with Qt Quick's software
// renderer; every registered screen (and the few states that went wrong there: a focus frame
// after Tab, a ticked row, a selected box under a dialog) must look as it does through OpenGL.
// The walk starts two Xvfb servers and, per share, two processes of this test, one drawing as the
// application chooses there (software) and one through OpenGL on the rasteriser, each alone on
// its screen; each draws the same screens with the same random draws, and the pictures on the
// screens are compared. Without Xvfb it skips.

#include "support/test_main.h"
#include "modules/diagramme/models/pap_models.h"
#include "app_navigator.h"
#include "providers/locale_provider.h"
#include "providers/theme_provider.h"
#include "screen_registry.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/seeded_random.h"

#include <QDir>
#include <QFile>
#include <QCursor>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QQuickItem>
#include <QScreen>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>

using namespace Qt::StringLiterals;

// The random source's stand-in for the clock: the two processes draw the same tasks.
struct SeededRandomTestClock {
    static void replace(quint64 seed) { SeededRandom::replaceClock(seed); }
};

namespace {

// Two processes per share: twelve keep each share well within its time on two busy cores.
constexpr int kShares = 12;
// Both renderers' pictures are compared by the means of their cells, so that text and edges
// that the two smooth a little differently agree: a cell of 4 x 4 pixels differs when a channel
// of its mean is kFineStep apart (a lost border, a shape one of them leaves out), and every cell
// of a block of 16 x 16 differs when a channel of the block's mean is kCoarseStep apart (a faint
// disc or veil over a larger area).
constexpr int kCell = 4;
constexpr int kBlock = 16;
constexpr int kFineStep = 40;
constexpr int kCoarseStep = 12;
// Cells that may differ on a screen: a blinking caret, an animated busy indicator.
constexpr int kDefaultCells = 60;

// The states drawn beside the registry's screens: each opens a screen and acts on it.
const QStringList &scenes()
{
    static const QStringList names{u"scene:settingsAfterTab"_s, u"scene:settingsAfterTabDark"_s,
                                   u"scene:settingsAfterTwoTabs"_s, u"scene:pickerAfterGroupTap"_s,
                                   u"scene:pickerAfterTick"_s, u"scene:flowchartHalfZoom"_s, u"scene:flowchartHalfZoomDialog"_s};
    return names;
}

// Screens with a moving part of their own are allowed more.
int allowedCells(const QString &name)
{
    // A border of 1.5 px: the software renderer draws its lower and right edges 1 px wide, the
    // rasteriser 2 px (the cards of these lists). The circles' edges of the Venn diagram.
    static const QHash<QString, int> more{{u"ProgrammingTaskListScreen"_s, 12000},
                                          {u"ProgrammingDifficultyScreen"_s, 4200},
                                          {u"VennExerciseScreen"_s, 700}};
    return more.value(name, kDefaultCells);
}

struct Comparison {
    int cells = 0;
    QImage marked;
};

// The channel means of the square of `size` at (x, y), times its pixel count.
std::array<int, 3> sums(const QImage &image, int x, int y, int size)
{
    std::array<int, 3> sum{};
    for (int py = y; py < y + size; ++py) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(py));
        for (int px = x; px < x + size; ++px) {
            sum[0] += qRed(row[px]);
            sum[1] += qGreen(row[px]);
            sum[2] += qBlue(row[px]);
        }
    }
    return sum;
}

bool apart(const QImage &a, const QImage &b, int x, int y, int size, int step)
{
    const std::array<int, 3> sa = sums(a, x, y, size);
    const std::array<int, 3> sb = sums(b, x, y, size);
    for (int c = 0; c < 3; ++c) {
        if (std::abs(sa[c] - sb[c]) > step * size * size)
            return true;
    }
    return false;
}

Comparison compare(const QImage &a, const QImage &b)
{
    Comparison out;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) {
        out.cells = x.width() * x.height();
        return out;
    }
    out.marked = x.copy();
    QPainter painter(&out.marked);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 0, 255, 150));
    for (int by = 0; by + kBlock <= x.height(); by += kBlock) {
        for (int bx = 0; bx + kBlock <= x.width(); bx += kBlock) {
            const bool block = apart(x, y, bx, by, kBlock, kCoarseStep);
            for (int cy = by; cy < by + kBlock; cy += kCell) {
                for (int cx = bx; cx < bx + kBlock; cx += kCell) {
                    if (block || apart(x, y, cx, cy, kCell, kFineStep)) {
                        ++out.cells;
                        painter.drawRect(cx, cy, kCell, kCell);
                    }
                }
            }
        }
    }
    return out;
}

} // namespace

class TestRendererParity : public QObject {
    Q_OBJECT

    // A display server per renderer, so that each process's window is the only one on its
    // screen and its pixels there are its own.
    struct Display {
        std::unique_ptr<QProcess> xvfb;
        QString name;
    };
    Display m_software;
    Display m_opengl;

    // The screens of a share, the scenes among them.
    static QStringList shareOf(int share)
    {
        QStringList all;
        for (const ScreenRegistry::Screen &s : ScreenRegistry::all()) {
            if (s.name != u"SplashScreen"_s)
                all << s.name;
        }
        all << scenes();
        QStringList out;
        for (int i = share; i < all.size(); i += kShares)
            out << all.at(i);
        return out;
    }

    static bool startXvfb(Display &display, QString *why)
    {
        const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
        if (xvfb.isEmpty()) {
            *why = u"needs Xvfb (scripts/setup installs it)"_s;
            return false;
        }
        display.xvfb = std::make_unique<QProcess>();
        // Xvfb picks a free display and writes its number.
        display.xvfb->start(xvfb, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1380x860x24"_s, u"-nolisten"_s, u"tcp"_s});
        if (!display.xvfb->waitForStarted(5000)) {
            *why = u"Xvfb did not start"_s;
            return false;
        }
        QByteArray number;
        QElapsedTimer clock;
        clock.start();
        while (!number.contains('\n') && clock.elapsed() < 10000 && display.xvfb->state() == QProcess::Running) {
            display.xvfb->waitForReadyRead(200);
            number += display.xvfb->readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            *why = u"Xvfb named no display: "_s + QString::fromLocal8Bit(display.xvfb->readAllStandardError());
            return false;
        }
        display.name = u":"_s + QString::fromLatin1(number.trimmed());
        return true;
    }

    // Runs this class's drawing function in a process of its own, with `renderer` set.
    static std::unique_ptr<QProcess> startDrawing(const QStringList &names, const QString &dir, const QString &renderer,
                                                  const Display &display)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        env.insert(u"DISPLAY"_s, display.name);
        env.remove(u"QT_QUICK_BACKEND"_s);
        env.remove(u"QSG_RHI_BACKEND"_s);
        env.remove(u"VELTARO_TEST_SHARD"_s);
        if (renderer == u"opengl"_s)
            env.insert(u"QSG_RHI_BACKEND"_s, u"opengl"_s);
        env.insert(u"VELTARO_PARITY_SHOTS"_s, dir);
        env.insert(u"VELTARO_PARITY_RENDERER"_s, renderer);
        env.insert(u"VELTARO_PARITY_SCREENS"_s, names.join(u','));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Into a file: a pipe that fills while the walk waits for the other process would hold
        // this one.
        process->setStandardOutputFile(dir + u"/output.txt"_s);
        process->start(QCoreApplication::applicationFilePath(), {u"TestRendererParity"_s, u"drawScreens"_s});
        return process;
    }

    void walkShare(int share)
    {
        if (!qEnvironmentVariableIsEmpty("VELTARO_PARITY_SHOTS"))
            QSKIP("the drawing process");
        for (Display *display : {&m_software, &m_opengl}) {
            QString why;
            if (display->name.isEmpty() && !startXvfb(*display, &why))
                QSKIP(qPrintable(why));
        }
        const QStringList names = shareOf(share);
        QTemporaryDir software;
        QTemporaryDir opengl;
        auto a = startDrawing(names, software.path(), u"software"_s, m_software);
        auto b = startDrawing(names, opengl.path(), u"opengl"_s, m_opengl);
        // (A process that has ended already "fails" to wait.)
        const auto ended = [](QProcess *p, int ms) { return p->state() == QProcess::NotRunning || p->waitForFinished(ms); };
        // Both draw at once, each at its own pace: one time budget for the two (a busy machine
        // can finish the software walk well before the other).
        const QDeadlineTimer budget(110000);
        const auto left = [&budget] { return int(std::max<qint64>(budget.remainingTime(), 1)); };
        const bool finished = ended(a.get(), left()) && ended(b.get(), left());
        for (QProcess *p : {a.get(), b.get()}) {
            if (!finished)
                p->kill();
            // Its failures, without its chatter, and the screen it drew last.
            QStringList failures;
            QString last;
            QFile output((p == a.get() ? software : opengl).filePath(u"output.txt"_s));
            const QStringList lines = output.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(output.readAll()).split(u'\n') : QStringList();
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (lines.at(i).startsWith(u"FAIL!"_s))
                    failures << lines.at(i) << lines.value(i + 1);
                if (lines.at(i).contains(u"drawing "_s))
                    last = lines.at(i);
            }
            QVERIFY2(finished && ended(p, 5000), qPrintable(u"a drawing process did not end in time; "_s + last));
            QVERIFY2(p->exitCode() == 0, qPrintable(failures.join(u'\n')));
        }
        const QString keep = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        QStringList faults;
        for (const QString &name : names) {
            const QString file = QString(name).replace(u':', u'-') + u".png"_s;
            const QImage soft(software.filePath(file));
            const QImage gl(opengl.filePath(file));
            QVERIFY2(!soft.isNull() && !gl.isNull(), qPrintable(name + u": not drawn"_s));
            const Comparison result = compare(soft, gl);
            qInfo("%s: %d cells differ (allowed %d)", qPrintable(name), result.cells, allowedCells(name));
            if (!keep.isEmpty()) {
                soft.save(keep + u"/parity-"_s + file.chopped(4) + u"-software.png"_s);
                gl.save(keep + u"/parity-"_s + file.chopped(4) + u"-opengl.png"_s);
                result.marked.save(keep + u"/parity-"_s + file.chopped(4) + u"-diff.png"_s);
            }
            if (result.cells > allowedCells(name))
                faults << name + u": "_s + QString::number(result.cells) + u" cells"_s;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    }

    // --- the drawing process ---

    TempAppFolders *m_folders = nullptr;
    std::unique_ptr<AppHarness> m_app;

    void backToMenu()
    {
        while (m_app->navigatorDepth() > 1)
            AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s, 10000));
    }

    QQuickItem *open(const QString &screen)
    {
        backToMenu();
        if (!AppNavigator::instance()->push(screen) || !m_app->waitForPage(screen, 20000))
            return nullptr;
        return m_app->currentPage();
    }

    // The window's pixels on the screen after a frame: a fresh grab would repaint all of it,
    // while the screen keeps what each frame's repaint did not reach (a shape left behind).
    QImage presented()
    {
        QQuickWindow *w = m_app->window();
        if (!m_app->renderFrame())
            return {};
        return w->screen()->grabWindow(w->winId()).toImage();
    }

    static void spinners(QQuickItem *item, QList<QQuickItem *> *out)
    {
        if (!item->isVisible())
            return;
        if (item->inherits("QQuickBusyIndicator") && item->property("running").toBool())
            out->append(item);
        for (QQuickItem *child : item->childItems())
            spinners(child, out);
    }

    // Lets a screen that loads its content finish, then transitions and short animations end (a
    // few frames past the longest, 250 ms). A busy circle still turning then (a screen opened
    // without what it shows) is stopped: each process would draw it at a phase of its own.
    void settle()
    {
        QList<QQuickItem *> turning;
        QElapsedTimer loading;
        loading.start();
        for (;;) {
            turning.clear();
            spinners(m_app->window()->contentItem(), &turning);
            if (turning.isEmpty() || loading.elapsed() > 5000)
                break;
            QTest::qWait(50);
        }
        for (QQuickItem *spinner : std::as_const(turning))
            spinner->setProperty("running", false);
        for (int i = 0; i < 3; ++i)
            m_app->renderFrame();
        QTest::qWait(450);
        m_app->renderFrame();
    }

    // A tap on a shown item by the pointer, then the press effect's end.
    void tap(const QString &objectName, QQuickItem *from = nullptr)
    {
        QQuickItem *item = nullptr;
        QTRY_VERIFY((item = m_app->findShown(objectName, from)) && item->isVisible());
        QVERIFY(m_app->clickCentre(item));
        settle();
    }

    void runScene(const QString &scene)
    {
        if (scene.startsWith(u"scene:settingsAfter"_s)) {
            ThemeProvider::instance()->setDarkMode(scene.endsWith(u"Dark"_s));
            QVERIFY(open(u"AppSettingsScreen"_s));
            settle();
            QTest::keyClick(m_app->window(), Qt::Key_Tab);
            if (scene.contains(u"TwoTabs"_s))
                QTest::keyClick(m_app->window(), Qt::Key_Tab);
            settle();
            return;
        }
        if (scene.startsWith(u"scene:pickerAfter"_s)) {
            // The quiz card opened, an exam part and its first category opened by taps (each
            // brought to the list's top first), a question ticked.
            QQuickItem *page = open(u"InstructorTaskPickerScreen"_s);
            QVERIFY(page);
            QQuickItem *list = m_app->findVisual(u"pickerList"_s);
            QVERIFY(list);
            const auto tapRow = [&](const QString &type, int depth) {
                const QVariantList rows = page->property("model").value<QObject *>()->property("rows").toList();
                const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const QVariant &r) {
                    const QVariantMap m = r.toMap();
                    return m.value(u"type"_s) == type && (type != u"section"_s || m.value(u"depth"_s).toInt() == depth)
                        && (type != u"card"_s || m.value(u"key"_s) == u"quiz"_s);
                });
                QVERIFY(row != rows.cend());
                QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, int(row - rows.cbegin())),
                                          Q_ARG(int, 1 /* ListView.Beginning */));
                settle();
                const QVariantMap m = row->toMap();
                if (type == u"card"_s)
                    tap(u"pickerCard_"_s + m.value(u"key"_s).toString());
                else if (type == u"section"_s)
                    tap(u"pickerSection_"_s + m.value(u"key"_s).toString());
                else
                    tap(u"pickerTileCheck"_s, m_app->findShown(u"pickerTile_"_s + m.value(u"subtitle"_s).toString()));
            };
            tapRow(u"card"_s, 0);
            tapRow(u"section"_s, 0);
            tapRow(u"section"_s, 1);
            if (scene.endsWith(u"Tick"_s)) {
                tapRow(u"tile"_s, 0);
                QCOMPARE(page->property("model").value<QObject *>()->property("selectedCount").toInt(), 1);
            }
            return;
        }
        if (scene.startsWith(u"scene:flowchartHalfZoom"_s)) {
            // Every symbol kind at places that fall between device pixels at half zoom, one box
            // selected, and then under its edit dialog's veil.
            QQuickItem *page = open(u"PapDiagramScreen"_s);
            QVERIFY(page);
            QTRY_VERIFY(m_app->findShown(u"diagramOpenNew"_s));
            settle();
            QTest::keyClick(m_app->window(), Qt::Key_Return);
            QObject *model = page->findChild<QObject *>(u"papDiagramModel"_s);
            QVERIFY(model);
            QTRY_VERIFY(model->property("ready").toBool());
            PapDocument doc;
            int n = 0;
            for (PapNodeKind kind : {PapNodeKind::start, PapNodeKind::process, PapNodeKind::io, PapNodeKind::decision,
                                     PapNodeKind::process, PapNodeKind::end}) {
                doc.nodes.append(PapNode(u"n"_s + QString::number(n), kind, u"Schritt "_s + QString::number(n),
                                         QPointF(100 + 190 * (n % 3) + 0.3 * n, 80 + 130 * (n / 3) + 0.7 * n)));
                ++n;
            }
            QVERIFY(QMetaObject::invokeMethod(model, "openJson", Q_ARG(QString, QString::fromStdString(doc.toJson().dump())),
                                              Q_ARG(QString, QString())));
            QQuickItem *box = nullptr;
            QTRY_VERIFY((box = m_app->findShown(u"symbol_n1"_s)));
            QQuickItem *viewer = m_app->findShown(u"diagramBoardViewer"_s);
            QVERIFY(viewer);
            auto *controller = viewer->property("controller").value<QObject *>();
            QVERIFY(controller);
            QVERIFY(QMetaObject::invokeMethod(controller, "setTransform", Q_ARG(qreal, 0.5), Q_ARG(QPointF, QPointF(0, 0))));
            settle();
            QVERIFY(m_app->clickCentre(box));
            QTRY_VERIFY(box->property("selected").toBool());
            settle();
            if (!scene.endsWith(u"Dialog"_s))
                return;
            tap(u"nodeTextButton"_s);
            QTRY_VERIFY(m_app->findShown(u"papNodeName"_s));
            settle();
            return;
        }
        QFAIL(qPrintable(u"no such scene: "_s + scene));
    }

private Q_SLOTS:
    void cleanupTestCase()
    {
        m_app.reset();
        delete m_folders;
        for (Display *display : {&m_software, &m_opengl}) {
            if (display->xvfb) {
                display->xvfb->terminate();
                display->xvfb->waitForFinished(3000);
            }
        }
    }

    void share1() { walkShare(0); }
    void share2() { walkShare(1); }
    void share3() { walkShare(2); }
    void share4() { walkShare(3); }
    void share5() { walkShare(4); }
    void share6() { walkShare(5); }
    void share7() { walkShare(6); }
    void share8() { walkShare(7); }
    void share9() { walkShare(8); }
    void share10() { walkShare(9); }
    void share11() { walkShare(10); }
    void share12() { walkShare(11); }

    // In the processes the walk starts: draws the screens it names into its folder.
    void drawScreens()
    {
        const QString dir = qEnvironmentVariable("VELTARO_PARITY_SHOTS");
        if (dir.isEmpty())
            QSKIP("runs in the walk's own processes");
        SeededRandomTestClock::replace(148);
        // The two renderers draw text alike when both rasterise glyphs as the software one does
        // (OpenGL would draw them from distance fields): text is not what is compared here.
        QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
        // The pointer off the window: nothing shows a hover.
        QCursor::setPos(1375, 855);
        m_folders = new TempAppFolders;
        LocaleProvider::instance()->setMode(u"de"_s);
        WarningCollector warnings;
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(u"ModuleSelectionScreen"_s, 20000));
        const auto api = m_app->window()->rendererInterface()->graphicsApi();
        const bool software = qEnvironmentVariable("VELTARO_PARITY_RENDERER") == u"software"_s;
        QVERIFY2(api == (software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL),
                 "the renderer asked for");
        for (const QString &name : qEnvironmentVariable("VELTARO_PARITY_SCREENS").split(u',', Qt::SkipEmptyParts)) {
            qInfo("drawing %s", qPrintable(name));
            ThemeProvider::instance()->setDarkMode(false);
            if (name.startsWith(u"scene:"_s)) {
                runScene(name);
            } else {
                QVERIFY2(open(name), qPrintable(name));
                settle();
            }
            QVERIFY(presented().save(dir + u'/' + QString(name).replace(u':', u'-') + u".png"_s));
        }
    }
};

VELTARO_TEST_MAIN(TestRendererParity)
#include "tst_renderer_parity.moc"
