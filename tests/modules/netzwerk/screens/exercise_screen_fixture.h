#pragma once

#include "app_navigator.h"
#include "exam/instructor_exam.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "screens/exercise/exercise_screen_model.h"
#include "services/exercise_score_store.h"
#include "support/app_harness.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <memory>

// A screen inside an exam's task page: owned by the scope, shown over the navigator.
struct EmbeddedExercise {
    std::unique_ptr<InstructorExamController> controller = std::make_unique<InstructorExamController>();
    std::unique_ptr<InstructorExamScope> scope;
    QQuickItem *page = nullptr;
    template <class Model>
    Model *vm() const
    {
        return page ? page->property("model").value<Model *>() : nullptr;
    }
};

// Drives the exercise screens of the real application offscreen: opening in practice,
// embedding in an exam scope, clicks that wait for sliding pages and closing dialogs.
class ExerciseScreenFixture {
public:
    std::unique_ptr<AppHarness> app;

    // The application in German, in a window of the given size.
    void start(int width, int height)
    {
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(app->start(&error), qPrintable(error));
        QVERIFY(app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        app->window()->resize(width, height);
    }

    static double storedScore(ExerciseScoreKind kind)
    {
        return QCoro::waitFor(ExerciseScoreStore::instance().allPoints()).value(kind);
    }

    // On the page on top first: a page that was just closed may still be in the window.
    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const
    {
        if (!from && app->currentPage()) {
            if (QQuickItem *onPage = app->findVisual(name, app->currentPage()))
                return onPage;
        }
        return app->findVisual(name, from);
    }
    void click(const QString &name, QQuickItem *from = nullptr)
    {
        QPointer<QQuickItem> target;
        QTRY_VERIFY2((target = item(name, from)) && target->isVisible() && target->isEnabled(), qPrintable(name));
        // A page that slides in moves its items: click once they stand still.
        QPointF centre;
        for (int i = 0; i < 50; ++i) {
            QVERIFY(app->renderFrame());
            QVERIFY2(target, qPrintable(name + QStringLiteral(" went away")));
            const QPointF now = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            if (i > 0 && now == centre)
                break;
            centre = now;
            QTest::qWait(20);
        }
        QTest::mouseClick(app->window(), Qt::LeftButton, {}, centre.toPoint());
    }
    // Clicks into a field and types plain keys.
    void typeInto(const QString &field, const QString &text)
    {
        click(field);
        for (const QChar c : text)
            QTest::keyClick(app->window(), c.toLatin1());
    }
    // Dialogs fade out: clicks reach the page only once they are gone.
    void closed(const QString &dialog)
    {
        QTRY_VERIFY2(!item(dialog) || !item(dialog)->isVisible(), qPrintable(dialog));
    }
    // Right answers award experience; a level reached puts its card over the page.
    void closeLevelUpCards()
    {
        QTest::qWait(300);
        const auto visibleCard = [this]() -> QObject * {
            for (QObject *card : app->root()->findChildren<QObject *>(QStringLiteral("xpLevelUpCard"))) {
                if (card->property("visible").toBool())
                    return card;
            }
            return nullptr;
        };
        while (QObject *card = visibleCard()) {
            const QPointer<QObject> closing(card);
            QVERIFY(QMetaObject::invokeMethod(card, "close"));
            QTRY_VERIFY(!closing || !closing->property("visible").toBool());
        }
    }
    template <class Model>
    Model *open(const QString &screen, int seed)
    {
        closeLevelUpCards();
        for (int depth = app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        if (!AppNavigator::instance()->push(screen, {{QStringLiteral("seed"), seed}}) || !app->waitForPage(screen))
            return nullptr;
        auto *vm = app->currentPage()->property("model").value<Model *>();
        if (!vm || !QTest::qWaitFor([vm] { return vm->ready(); }))
            return nullptr;
        return vm;
    }
    // Builds the screen inside a fresh scope, as an exam's task page does.
    void embed(EmbeddedExercise &e, const QString &screen, int seed, bool review, const QVariantMap &properties = {})
    {
        e.scope = std::make_unique<InstructorExamScope>(e.controller.get(), seed, review);
        QQmlEngine *engine = qmlEngine(app->root());
        QQmlComponent component(engine, *ScreenRegistry::urlOf(screen));
        QObject *object = component.beginCreate(engine->rootContext());
        QVERIFY2(object, qPrintable(component.errorString()));
        object->setParent(e.scope.get());
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            object->setProperty(it.key().toUtf8(), it.value());
        e.page = qobject_cast<QQuickItem *>(object);
        e.page->setParentItem(app->window()->contentItem());
        e.page->setSize(app->window()->size());
        e.page->setZ(10);
        component.completeCreate();
        QTRY_VERIFY(e.page->property("model").value<ExerciseScreenModel *>()->ready());
        QVERIFY(app->renderFrame());
    }
    // Saved only when asked, for looking at the screens.
    void screenshot(const QString &name)
    {
        QVERIFY(app->renderFrame());
        const QString dir = qEnvironmentVariable("VELTARO_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            app->grab().save(dir + u'/' + name + QStringLiteral(".png"));
    }
    QString bannerText(QQuickItem *from = nullptr) const
    {
        QQuickItem *banner = item(QStringLiteral("exerciseBanner"), from);
        QQuickItem *text = item(QStringLiteral("exerciseResult"), from);
        return banner && banner->isVisible() && text ? text->property("text").toString() : QString();
    }
    QString text(const QString &name, QQuickItem *from = nullptr) const
    {
        QQuickItem *it = item(name, from);
        return it && it->isVisible() ? it->property("text").toString() : QString();
    }
};
