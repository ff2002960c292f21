/*
 * Shows a QML dialog on a page and suspends the caller until the user decides. Both public
 * functions go through run(), which creates the dialog, opens it and turns its decided signal into
 * the coroutine's result. The dialog is owned by the coroutine frame and destroyed when run()
 * ends.
 */
#include "widgets/exercise_dialogs.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace ExerciseDialogs {
namespace {

bool shown(QQuickItem *page)
{
    return page && page->window() && page->isVisible();
}

// Opens the dialog of that file on the page and waits for its "decided" signal.
QCoro::Task<bool> run(QPointer<QQuickItem> page, QString file, QVariantMap properties)
{
    if (!shown(page))
        co_return false;
    QQmlEngine *engine = qmlEngine(page);
    if (!engine)
        co_return false;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Veltaro/widgets/") + file));
    // Passed as an initial property, so the dialog already has its parent when its creation
    // completes.
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(page.data()));
    std::unique_ptr<QObject> dialog(component.createWithInitialProperties(properties, qmlContext(page)));
    if (!dialog) {
        qWarning("%s", qPrintable(component.errorString()));
        co_return false;
    }
    Decision decision;
    // The dialog is known here only as a QObject, so its signal is connected by signature string;
    // Decision gives the await a typed signal.
    QObject::connect(dialog.get(), SIGNAL(decided(bool)), &decision, SLOT(decide(bool)));
    QMetaObject::invokeMethod(dialog.get(), "open");
    const bool value = co_await qCoro(&decision, &Decision::decided);
    co_return value;
}

} // namespace

QCoro::Task<bool> showExerciseWrongDialog(QQuickItem *page)
{
    // Arguments are built before the await (g++ 12 mishandles temporaries inside it).
    QPointer<QQuickItem> target(page);
    const QString file = QStringLiteral("ExerciseWrongDialog.qml");
    const bool reveal = co_await run(target, file, QVariantMap());
    co_return reveal;
}

QCoro::Task<void> showExerciseSolutionDialog(QQuickItem *page, QString solution)
{
    QPointer<QQuickItem> target(page);
    const QString file = QStringLiteral("ExerciseSolutionDialog.qml");
    QVariantMap properties;
    properties.insert(QStringLiteral("solution"), solution);
    // The decision is dropped, as only the closing matters here.
    co_await run(target, file, properties);
}

} // namespace ExerciseDialogs
