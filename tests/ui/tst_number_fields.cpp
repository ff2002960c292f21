#include "support/test_main.h"
#include "modules/netzwerk/screens/exercise_screen_fixture.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"
#include "utils/typed_number.h"
#include "widgets/text_controller.h"

#include <QTest>

// Every screen whose fields take typed numbers (TypedNumberScreen), typed into as a trainee
// does: each number field keeps what was typed and says on the page, while the trainee types,
// why the text reads as no number; taking the text back takes the word away.
class TestNumberFields : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    std::unique_ptr<WarningCollector> m_collector;
    ExerciseScreenFixture f;

    static QList<QQuickItem *> descendants(QQuickItem *item)
    {
        QList<QQuickItem *> out;
        for (QQuickItem *child : item->childItems())
            out << child << descendants(child);
        return out;
    }
    static bool isA(QQuickItem *item, const char *type) { return QLatin1String(item->metaObject()->className()).startsWith(QLatin1String(type)); }

    // The visible texts on the page that hold `part`.
    int shownTexts(const QString &part) const
    {
        int n = 0;
        for (QQuickItem *item : descendants(f.app->currentPage())) {
            if (isA(item, "QQuickText") && item->isVisible() && item->property("text").toString().contains(part))
                ++n;
        }
        return n;
    }

    void type(QQuickItem *field, const QString &text)
    {
        QVERIFY(QMetaObject::invokeMethod(field, "forceActiveFocus"));
        QVERIFY(f.app->renderFrame());
        for (const QChar c : text)
            QTest::keyClick(f.app->window(), c.toLatin1());
        QVERIFY(f.app->renderFrame());
    }
    // A field's text: its controller's, or a plain text input's (the network plan's times).
    static QString textOf(QQuickItem *field)
    {
        auto *controller = field->property("controller").value<TextController *>();
        return controller ? controller->text() : field->property("text").toString();
    }
    // Takes the field's text back key by key, as a trainee does.
    void erase(QQuickItem *field)
    {
        QVERIFY(QMetaObject::invokeMethod(field, "forceActiveFocus"));
        QTest::keyClick(f.app->window(), Qt::Key_End);
        for (qsizetype n = textOf(field).size(); n > 0; --n)
            QTest::keyClick(f.app->window(), Qt::Key_Backspace);
        QVERIFY(f.app->renderFrame());
        QCOMPARE(textOf(field), QString());
    }

    // Types "1,2,3" into every empty field of the page; counts the number fields among them,
    // each of which must keep the text and show why it is no number.
    int typeIntoEveryField(ExerciseScreenModel *vm)
    {
        const QString said = QStringLiteral("Keine Zahl: nur ein Komma");
        int numberFields = 0;
        // Typing rebuilds parts of a page (its message lines): the fields are held weakly.
        QList<QPointer<QQuickItem>> fields;
        for (QQuickItem *item : descendants(f.app->currentPage())) {
            if (isA(item, "AppTextField") || (isA(item, "QQuickTextInput") && item->objectName().startsWith(u"npField_")))
                fields << item;
        }
        for (const QPointer<QQuickItem> &field : fields) {
            if (!field || !field->isVisible() || !field->isEnabled() || field->property("readOnly").toBool())
                continue;
            if (!textOf(field).isEmpty())
                continue;  // a given value
            type(field, QStringLiteral("1,2,3"));
            const QList<TypedNumberText> typed = vm->typedNumbers();
            const bool number = std::any_of(typed.begin(), typed.end(), [](const TypedNumberText &t) { return t.text == u"1,2,3"; });
            if (number) {
                ++numberFields;
                if (textOf(field) != u"1,2,3" || !QTest::qWaitFor([&] { return shownTexts(said) > 0; }))
                    return -1 - numberFields;
                if (numberFields == 1)
                    f.screenshot(QStringLiteral("numbers-") + f.app->currentPage()->objectName());
            }
            erase(field);
            if (!QTest::qWaitFor([&] { return shownTexts(said) == 0; }))
                return -100;
        }
        return numberFields;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        f.start(1200, 1600);
    }
    void cleanupTestCase() { f.app.reset(); }
    void init() { m_collector->clear(); }
    void cleanup() { QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n'))); }

    void everyNumberFieldTellsWhy_data()
    {
        QTest::addColumn<QString>("screen");
        const QStringList screens = TypedNumberScreen::all();
        QVERIFY(screens.size() >= 12);
        for (const QString &screen : screens)
            QTest::newRow(qPrintable(screen)) << screen;
    }
    void everyNumberFieldTellsWhy()
    {
        QFETCH(QString, screen);
        const QString said = QStringLiteral("Keine Zahl: nur ein Komma");
        auto *vm = f.open<ExerciseScreenModel>(screen, 7);
        QVERIFY(vm);
        if (vm->property("picking").toBool())
            QVERIFY(QMetaObject::invokeMethod(vm, "startDifficulty", Q_ARG(int, 1)));
        if (screen == u"NetzplanExerciseScreen") {
            // Its mode and count dialogs first; times are typed on an activity placed on the board.
            f.click(QStringLiteral("npMode_free"));
            f.click(QStringLiteral("npCountStart"));
            QTRY_VERIFY(vm->hasTask());
            QVERIFY(QMetaObject::invokeMethod(vm, "place", Q_ARG(QString, QStringLiteral("A")), Q_ARG(qreal, 200), Q_ARG(qreal, 150)));
        }
        QTRY_VERIFY(vm->hasTask());
        QVERIFY(f.app->renderFrame());
        QCOMPARE(shownTexts(said), 0);
        // Some tasks ask for other text (a number system's hex answer): the next ones, until one
        // asks for a number.
        int numberFields = 0;
        for (int task = 0; task < 8 && numberFields == 0; ++task) {
            if (task > 0) {
                vm->next();
                QVERIFY(f.app->renderFrame());
            }
            numberFields = typeIntoEveryField(vm);
            QVERIFY2(numberFields >= 0, qPrintable(QStringLiteral("field %1 dropped the text or said nothing").arg(-1 - numberFields)));
        }
        QVERIFY2(numberFields > 0, qPrintable(screen));
    }

    // The builder's duration keeps a number too long for a plan and says so, and no plan is
    // drawn with another duration in its stead.
    void builderDurationTellsWhy()
    {
        f.closeLevelUpCards();
        QVERIFY(AppNavigator::instance()->push(QStringLiteral("NetzplanBuilderScreen")));
        QVERIFY(f.app->waitForPage(QStringLiteral("NetzplanBuilderScreen")));
        QQuickItem *duration = nullptr;
        QTRY_VERIFY((duration = f.app->findVisual(QStringLiteral("builderDuration"), f.app->currentPage())));
        auto *controller = duration->property("controller").value<TextController *>();
        QVERIFY(controller);
        erase(duration);
        const QString digits(80, u'1');
        type(duration, digits);
        QCOMPARE(controller->text(), digits);
        QTRY_COMPARE(shownTexts(QStringLiteral("Keine Dauer: eine ganze Zahl von 0 bis 999.")), 1);
        f.screenshot(QStringLiteral("builder-duration"));
        f.click(QStringLiteral("builderGenerate"));
        QTRY_VERIFY(shownTexts(QStringLiteral(": Keine Dauer: eine ganze Zahl von 0 bis 999.")) > 0);
        f.screenshot(QStringLiteral("builder-generate"));
        f.click(QStringLiteral("builderDuration"));
        erase(duration);
        type(duration, QStringLiteral("4"));
        QTRY_COMPARE(shownTexts(QStringLiteral("Keine Dauer")), 0);
    }
};

VELTARO_TEST_MAIN(TestNumberFields)
#include "tst_number_fields.moc"
