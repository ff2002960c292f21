#include "platform/software_elevation.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The style's controls that draw a ripple.
constexpr const char *kRippleControls[] = {
    "Button", "CheckBox", "CheckDelegate", "ComboBox", "DelayButton", "ItemDelegate", "MenuBarItem", "MenuItem",
    "RadioButton", "RadioDelegate", "SpinBox", "SwipeDelegate", "Switch", "SwitchDelegate", "TabButton", "ToolButton"};

constexpr QLatin1String kStyleFolder("/QtQuick/Controls/Material/");

// The copies' folder: the application's cache, where each start finds the last start's copies,
// else a temporary folder of this run.
QString copiesFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache + QStringLiteral("/software-style")))
        return cache + QStringLiteral("/software-style");
    static QTemporaryDir dir;
    return dir.isValid() ? dir.path() : QString();
}

// `text` in `path`, written only where the file does not hold it already (a Qt of another
// version brings other text), and whole or not at all: another start may read it meanwhile.
bool holds(const QString &path, const QByteArray &text)
{
    QFile present(path);
    if (present.open(QIODevice::ReadOnly) && present.size() == text.size() && present.readAll() == text)
        return true;
    present.close();
    QSaveFile copy(path);
    return copy.open(QIODevice::WriteOnly) && copy.write(text) == text.size() && copy.commit();
}

} // namespace

// The style's own text with each `Ripple {` made `VeltaroSoftware.SoftwareRipple {`, one folder
// per control so that a copy does not see the others as its neighbours.
QHash<QString, QUrl> writeSoftwareRippleControls(const QString &root)
{
    QHash<QString, QUrl> out;
    if (root.isEmpty())
        return out;
    static const QRegularExpression ripple(QStringLiteral("\\bRipple\\s*\\{"));
    static const QRegularExpression styleImport(QStringLiteral("^import QtQuick\\.Controls\\.Material\\.impl\\s*$"),
                                                QRegularExpression::MultilineOption);
    for (const char *control : kRippleControls) {
        const QString name = QString::fromLatin1(control);
        // The style's files beside its plug-in (its resources come only once the plug-in is loaded).
        QFile source(QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + kStyleFolder + name + QStringLiteral(".qml"));
        if (!source.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromUtf8(source.readAll());
        if (!text.contains(styleImport) || !text.contains(ripple))
            continue;
        text.replace(styleImport, QStringLiteral("import QtQuick.Controls.Material.impl\nimport \"qrc:/Veltaro/widgets\" as VeltaroSoftware"));
        text.replace(ripple, QStringLiteral("VeltaroSoftware.SoftwareRipple {"));
        const QString folder = root + u'/' + name;
        const QString path = folder + u'/' + name + QStringLiteral(".qml");
        if (!QDir().mkpath(folder) || !holds(path, text.toUtf8()))
            continue;
        out.insert(name, QUrl::fromLocalFile(path));
    }
    return out;
}

namespace {

// Called on the engine's loader thread too: it reads nothing that changes.
class SoftwareStyleSwap final : public QQmlAbstractUrlInterceptor {
public:
    // Made before the first control.
    SoftwareStyleSwap() : m_rippleControls(writeSoftwareRippleControls(copiesFolder())) {}

    QUrl intercept(const QUrl &url, DataType type) override
    {
        if (type != QmlFile)
            return url;
        const QString path = url.path();
        if (path.endsWith(QLatin1String("/QtQuick/Controls/Material/impl/ElevationEffect.qml")))
            return QUrl(QStringLiteral("qrc:/Veltaro/widgets/SoftwareElevationEffect.qml"));
        const qsizetype folder = path.lastIndexOf(kStyleFolder);
        if (folder >= 0 && path.endsWith(QLatin1String(".qml"))) {
            const QString name = path.mid(folder + kStyleFolder.size()).chopped(4);
            const auto copy = m_rippleControls.constFind(name);
            if (copy != m_rippleControls.cend())
                return *copy;
        }
        return url;
    }

private:
    const QHash<QString, QUrl> m_rippleControls;
};

// The renderer the application's windows draw with: the first window's, else a new one's.
bool drawsInSoftware()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            return quick->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    }
    const QQuickWindow probe;
    return probe.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
}

} // namespace

void installSoftwareElevation(QQmlEngine *engine)
{
    if (!drawsInSoftware())
        return;
    static SoftwareStyleSwap swap;
    if (engine->urlInterceptors().contains(&swap))
        return;
    engine->addUrlInterceptor(&swap);
}
