/*
 * Runs the tools pages in the real application and checks what they show. Input goes to the view
 * models or, in the last test, through key events; results are read from the models and from
 * visible items found by object name. open() goes back to the root page and pushes the wanted
 * screen, and model() and textOf() then look at the current page, so a model pointer has to be
 * fetched again after each open(). Item texts are read after renderFrame(), and results that
 * arrive later are polled with the QTRY macros. Application, preferences and language are shared
 * by the tests, so state left behind by one can reach the next.
 */
#include "support/test_main.h"
#include "app_navigator.h"
#include "modules/tools/screens/calculator_screens.h"
#include "modules/tools/screens/it_abbreviations_screen.h"
#include "modules/tools/screens/pass_calculator_screen.h"
#include "providers/locale_provider.h"
#include "screen_registry.h"
#include "services/preferences.h"
#include "support/app_harness.h"
#include "support/qml_test_support.h"
#include "support/test_support.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Walks the visual tree through childItems(), which findChild() does not follow because it goes by
// QObject parents. A parent is listed before its children, and the starting item itself is not
// added. The item must not be null.
void collectItems(QQuickItem *item, QList<QQuickItem *> &items)
{
    for (QQuickItem *child : item->childItems()) {
        items.append(child);
        collectItems(child, items);
    }
}

// The marker keeps an absent key apart from a stored draft, so a failed comparison also shows
// which of the two it was.
QString storedDraft()
{
    return Preferences::instance().getString(QString::fromLatin1(PassCalcStore::kKey)).value_or(QStringLiteral("<none>"));
}

} // namespace

// The tools hub, the calculators hub, the pass calculator and the abbreviation list in the real
// root frame.
class TestToolsScreens : public QObject {
    Q_OBJECT

    TempAppFolders m_folders;
    // Handed to registerMenuStandIn() before the application starts. It is declared before m_app
    // and so destroyed after it.
    QTemporaryDir m_stubs;
    std::unique_ptr<WarningCollector> m_collector;
    std::unique_ptr<AppHarness> m_app;

    // Collected afresh on each call, since the page and its items change between checks.
    QList<QQuickItem *> items() const
    {
        QList<QQuickItem *> list;
        collectItems(m_app->currentPage(), list);
        return list;
    }

    // Gives the first match in tree order, hidden items included, or null.
    QQuickItem *item(const QString &name) const
    {
        for (QQuickItem *i : items()) {
            if (i->objectName() == name)
                return i;
        }
        return nullptr;
    }

    // Gives an empty text for an item that is missing or hidden, be it by itself or through a
    // parent. Comparing with an empty QString therefore checks that nothing is shown.
    QString textOf(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i && i->isVisible() ? i->property("text").toString() : QString();
    }

    // Popping down to the root closes the earlier page, even when the same screen is wanted again,
    // so the new page starts with a new model. The check macros leave the function with a plain
    // return on failure, which is why it returns void.
    void open(const QString &screen)
    {
        // The depth is read once and counted down here, without relying on navigatorDepth()
        // following each pop() at once. The wait below confirms the result.
        for (int depth = m_app->navigatorDepth(); depth > 1; --depth)
            AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), 1);
        QVERIFY(AppNavigator::instance()->push(screen));
        QVERIFY(m_app->waitForPage(screen));
        QVERIFY(m_app->renderFrame());
    }

    // Tile screen names top to bottom, with whether each can be opened.
    QStringList tiles() const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *i : items()) {
            if (i->objectName().startsWith(u"hubTile_") && i->isVisible())
                found.append(i);
        }
        // Tree order need not be the order on the screen, so the tiles are sorted by their scene
        // position.
        std::sort(found.begin(), found.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y(); });
        QStringList names;
        // The prefix hubTile_ has 8 characters, so hubTile_MiniDbScreen gives MiniDbScreen, or
        // MiniDbScreen (off) when the tile is disabled.
        for (QQuickItem *t : found)
            names.append(t->objectName().mid(8) + (t->isEnabled() ? QString() : QStringLiteral(" (off)")));
        return names;
    }

    // Unlike tiles(), this keeps the tree order and does not sort by position.
    QStringList sectionTitles() const
    {
        QStringList titles;
        for (QQuickItem *i : items()) {
            if (i->objectName().startsWith(u"hubSection_") && i->isVisible())
                titles.append(i->property("text").toString());
        }
        return titles;
    }

    // Searches the QObject children of the current page. QVERIFY does not fit here, because its
    // plain return is not allowed in a function with a result, so a miss gives a warning and a
    // null pointer.
    template <class T>
    T *model() const
    {
        T *vm = m_app->currentPage()->findChild<T *>();
        if (!vm)
            qWarning("no view model");
        return vm;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_collector = std::make_unique<WarningCollector>();
        QVERIFY(registerMenuStandIn(m_stubs));
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        m_app = std::make_unique<AppHarness>();
        QString error;
        QVERIFY2(m_app->start(&error), qPrintable(error));
        QVERIFY(m_app->waitForPage(QStringLiteral("ModuleSelectionScreen"), 5000));
        m_app->window()->resize(1280, 1000);
    }
    void cleanupTestCase()
    {
        m_app.reset();
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
    }
    void init() { m_collector->clear(); }
    // The language is reset first, because a failed QVERIFY2 leaves the function at once.
    // Otherwise a test that switched to English and left warnings would change the texts the next
    // one sees.
    void cleanup()
    {
        LocaleProvider::instance()->setMode(QStringLiteral("de"));
        QVERIFY2(m_collector->warnings().isEmpty(), qPrintable(m_collector->warnings().join(u'\n')));
    }

    void hubsInThreeLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QString>("calculatorsTitle");
        QTest::newRow("de") << "de" << "Tools" << QStringList{"Diagramme", "Nachschlagen", "Prüfsummen"} << "Rechner";
        QTest::newRow("en") << "en" << "Tools" << QStringList{"Diagrams", "Reference", "Checksums"} << "Calculators";
        QTest::newRow("es") << "es" << "Herramientas" << QStringList{"Diagramas", "Referencia", "Checksums"}
                            << "Calculadoras";
    }
    void hubsInThreeLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QStringList, sections);
        QFETCH(QString, calculatorsTitle);
        LocaleProvider::instance()->setMode(language);
        open(QStringLiteral("ToolsHubScreen"));
        QCOMPARE(textOf(QStringLiteral("hubTitle")), title);
        QCOMPARE(sectionTitles(), sections);
        QStringList names;
        // Keeps the part before the first blank and so drops the (off) of a disabled tile: this
        // comparison is about the order alone.
        for (const QString &t : tiles())
            names.append(t.section(u' ', 0, 0));
        QCOMPARE(names, (QStringList{"PassCalculatorScreen", "NetzplanBuilderScreen", "NetworkBuilderScreen",
                                     "CalculatorsHubScreen", "MiniDbScreen", "DiagrammeHubScreen", "ItAbbreviationsScreen",
                                     "Sha1GeneratorScreen"}));
        // contains() compares whole entries, so a name with (off) behind it does not match: these
        // three tiles must be enabled.
        for (const char *own : {"PassCalculatorScreen", "CalculatorsHubScreen", "ItAbbreviationsScreen"})
            QVERIFY2(tiles().contains(QString::fromLatin1(own)), own);
        open(QStringLiteral("CalculatorsHubScreen"));
        QCOMPARE(textOf(QStringLiteral("hubTitle")), calculatorsTitle);
        QCOMPARE(tiles().size(), 7);
        QCOMPARE(tiles().first().section(u' ', 0, 0), QStringLiteral("CalculatorScreen"));
    }

    void toolsHubOpensItsPagesOnePerTap()
    {
        open(QStringLiteral("ToolsHubScreen"));
        // Pushing the screen that is already on top opens another page of it: the root and the hub
        // make a depth of 2, the two pages bring it to 4.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(AppNavigator::instance()->push(QStringLiteral("ItAbbreviationsScreen")));
            QVERIFY(m_app->waitForPage(QStringLiteral("ItAbbreviationsScreen")));
        }
        QCOMPARE(m_app->navigatorDepth(), 4);
        AppNavigator::instance()->pop();
        QTRY_COMPARE(m_app->navigatorDepth(), 3);
        QVERIFY(m_app->waitForPage(QStringLiteral("ItAbbreviationsScreen")));
        AppNavigator::instance()->pop();
        QVERIFY(m_app->waitForPage(QStringLiteral("ToolsHubScreen")));
    }

    void passCalculatorShowsTheVerdictAndKeepsTheDraft()
    {
        // A draft left by an earlier test would fill the fields and change the first verdict.
        Preferences::instance().remove(QString::fromLatin1(PassCalcStore::kKey));
        open(QStringLiteral("PassCalculatorScreen"));
        auto *vm = model<PassCalculatorScreenModel>();
        QVERIFY(vm);
        QTRY_VERIFY(vm->loaded());
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("passVerdict")), QStringLiteral("Noch nicht alle Noten eingetragen"));
        QCOMPARE(textOf(QStringLiteral("passNeededChip")), QString());

        // The project mean is 75, so part 2 is (5 × 75 + 55 + 45 + 65) / 8 = 67.5 and the total
        // 0.2 × 60 + 0.8 × 67.5 = 66. The need after ap1 would be (50 − 12) / 0.8 = 47.5 and is
        // raised to 50.
        const QList<QPair<QString, QString>> typed{{"ap1", "60"}, {"doku", "70"}, {"oral", "80"},
                                                   {"areaA", "55"}, {"areaB", "45"}, {"wiso", "65"}};
        for (const auto &[key, text] : typed)
            vm->field(key)->setText(text);
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("passNeededChip")), QStringLiteral("Teil 2: mind. 50 Pkte"));
        QCOMPARE(textOf(QStringLiteral("passAp1Grade")), QStringLiteral("Note 4 · ausreichend"));
        QCOMPARE(textOf(QStringLiteral("passTotal")), QStringLiteral("Gesamt: 66.0 Pkte · Note 4 (ausreichend)"));
        QCOMPARE(textOf(QStringLiteral("passTeil2")), QStringLiteral("Teil 2: 67.5 Pkte · Note 3 (befriedigend)"));
        QCOMPARE(textOf(QStringLiteral("passAusreichend")),
                 QStringLiteral("Ausreichend in 3 von 4 Teil-2-Bereichen (mind. 3 nötig)"));
        QCOMPARE(textOf(QStringLiteral("passUngenuegend")), QString());
        QCOMPARE(textOf(QStringLiteral("passVerdict")), QStringLiteral("Bestanden (nach IHK-Regeln)"));

        // 25 is under 30, which alone prevents passing: part 2 at 65 and the total at 64 would
        // still do.
        vm->field(QStringLiteral("areaB"))->setText(QStringLiteral("25"));
        QVERIFY(m_app->renderFrame());
        QVERIFY(textOf(QStringLiteral("passUngenuegend")).startsWith(u"Mindestens ein Bereich ist ungenügend"));
        QCOMPARE(textOf(QStringLiteral("passVerdict")), QStringLiteral("Noch nicht bestanden"));

        // The track changes the titles, not the numbers.
        const QString ae = vm->labels().value(QStringLiteral("areaA")).toString();
        vm->setTrack(QStringLiteral("fisi"));
        QCOMPARE(vm->labels().value(QStringLiteral("areaA")).toString(),
                 QStringLiteral("Konzeption und Administration von IT-Systemen (10\u202F%)"));
        QVERIFY(ae != vm->labels().value(QStringLiteral("areaA")).toString());
        QCOMPARE(textOf(QStringLiteral("passVerdict")), QStringLiteral("Noch nicht bestanden"));

        // Typed beyond the range and with a comma: stored clamped and as a real number.
        vm->field(QStringLiteral("ap1"))->setText(QStringLiteral("150"));
        vm->field(QStringLiteral("wiso"))->setText(QStringLiteral("72,26"));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("passAp1Grade")), QStringLiteral("Note 1 · sehr gut"));
        // Polled because an edit is saved with a delay. The scores appear in the draft's fixed
        // order, not in the order of typing.
        QTRY_COMPARE(storedDraft(), QStringLiteral(R"({"track":"fisi","ap1":100.0,"doku":70.0,"oral":80.0,)"
                                                   R"("areaA":55.0,"areaB":25.0,"wiso":72.26})"));
        // The new page builds its model from the stored draft, so vm has to be fetched again. The
        // 150 typed before now reads 100, and 72.26 is shown with one decimal as 72.3.
        open(QStringLiteral("PassCalculatorScreen"));
        vm = model<PassCalculatorScreenModel>();
        QTRY_VERIFY(vm->loaded());
        QCOMPARE(vm->field(QStringLiteral("ap1"))->text(), QStringLiteral("100"));
        QCOMPARE(vm->field(QStringLiteral("wiso"))->text(), QStringLiteral("72.3"));
        QCOMPARE(vm->track(), QStringLiteral("fisi"));

        // Clear keeps the track; the draft that follows holds only it.
        vm->clear();
        // Checked without waiting: clear() has to remove the key before it returns, while the
        // draft with the track follows through the delayed save and is polled.
        QVERIFY(!Preferences::instance().contains(QString::fromLatin1(PassCalcStore::kKey)));
        QTRY_COMPARE(storedDraft(), QStringLiteral(R"({"track":"fisi"})"));
        QCOMPARE(vm->verdictText(), QStringLiteral("Noch nicht alle Noten eingetragen"));
    }

    // A change made just before the page closes is written when it closes.
    void closingWritesThePendingDraft()
    {
        Preferences::instance().remove(QString::fromLatin1(PassCalcStore::kKey));
        // Created without a page, so the test itself decides when the model is destroyed.
        auto vm = std::make_unique<PassCalculatorScreenModel>();
        QTRY_VERIFY(vm->loaded());
        vm->field(QStringLiteral("doku"))->setText(QStringLiteral("61"));
        // The edit must still be unsaved at this point, or the write on closing would not be what
        // is tested. Waiting or rendering in between could let the delayed save run first.
        QVERIFY(vm->savePending());
        vm.reset();
        // Compared without polling: the draft has to be stored by the time the destructor returns.
        QCOMPARE(storedDraft(), QStringLiteral(R"({"track":"ae","doku":61.0})"));
    }

    void olderDraftIsMovedToTheCurrentKey()
    {
        Preferences &p = Preferences::instance();
        p.remove(QString::fromLatin1(PassCalcStore::kKey));
        // The single projekt score of the old form stands for two fields, so 70 turns up in both
        // doku and oral.
        p.setString(QString::fromLatin1(PassCalcStore::kOldKey), QStringLiteral(R"({"track":"fisi","projekt":70})"));
        PassCalculatorScreenModel vm;
        QTRY_VERIFY(vm.loaded());
        QCOMPARE(vm.field(QStringLiteral("oral"))->text(), QStringLiteral("70"));
        // No field is edited here: loading the old draft is enough to have it saved under the
        // current key. The old entry is left as it was.
        QTRY_COMPARE(storedDraft(), QStringLiteral(R"({"track":"fisi","doku":70.0,"oral":70.0})"));
        QCOMPARE(p.getString(QString::fromLatin1(PassCalcStore::kOldKey)), QStringLiteral(R"({"track":"fisi","projekt":70})"));
    }

    void fieldTextsAreReadAndWritten()
    {
        // Blanks around the number are dropped, a comma is read as the decimal point, and the
        // value is held to 0 to 100. Text that is not one number gives no score, which is not the
        // same as the score 0.
        const QList<QPair<QString, OptScore>> reads{{"", {}},        {"  ", {}},     {"abc", {}},  {" 72,5 ", 72.5},
                                                    {"150", 100.0},  {"1.2.3", {}},  {"0", 0.0},   {"-3", 0.0}};
        for (const auto &[text, score] : reads)
            QCOMPARE(PassCalculatorScreenModel::parse(text), score);
        // At most one decimal, left out when it is zero: 80.0 gives 80 and 72.26 gives 72.3. An
        // empty score gives an empty text.
        QCOMPARE(PassCalculatorScreenModel::fmt(80.0), QStringLiteral("80"));
        QCOMPARE(PassCalculatorScreenModel::fmt(72.26), QStringLiteral("72.3"));
        QCOMPARE(PassCalculatorScreenModel::fmt({}), QString());
        QCOMPARE(PassCalculatorScreenModel::fmtPts(62.5), QStringLiteral("62.5"));
        QCOMPARE(PassCalculatorScreenModel::fmtPts(50.0), QStringLiteral("50"));
    }

    void abbreviationListSearchesAndCopies()
    {
        open(QStringLiteral("ItAbbreviationsScreen"));
        auto *vm = model<ItAbbreviationsScreenModel>();
        QVERIFY(vm);
        QCOMPARE(textOf(QStringLiteral("abbrCounter")), QStringLiteral("271"));
        QCOMPARE(vm->topics().size(), 9);
        for (const QVariant &t : vm->topics())
            QVERIFY(!t.toMap().value(QStringLiteral("expanded")).toBool());

        // While a search is active the counter shows the hits instead of the number of entries,
        // and the first topic listed is expanded so that its hits can be seen.
        vm->setSearchText(QStringLiteral("ssh"));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("abbrCounter")), QStringLiteral("3 Treffer"));
        QVERIFY(item(QStringLiteral("abbrEntry_SFTP")));
        QVERIFY(vm->topics().first().toMap().value(QStringLiteral("expanded")).toBool());

        // The message quotes the search text as typed, with its blanks.
        vm->setSearchText(QStringLiteral(" qqq "));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("abbrNoResults")), QStringLiteral("Keine Treffer für „ qqq “"));

        // The language changes while the page is open, so the counter has to follow without the
        // page being opened again.
        LocaleProvider::instance()->setMode(QStringLiteral("en"));
        vm->setSearchText(QStringLiteral("dns"));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("abbrCounter")), QStringLiteral("5 hits"));
        QQuickItem *copy = item(QStringLiteral("abbrCopy_DNS"));
        QVERIFY(copy);
        // Emits the button's signal directly, so its position in the list plays no part.
        QMetaObject::invokeMethod(copy, "clicked");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("DNS = Domain Name System"));
    }

    void subnetterDerivesTheSubnetOffscreen()
    {
        open(QStringLiteral("SubnetterScreen"));
        auto *vm = model<SubnetterScreenModel>();
        QVERIFY(vm);
        // Typed commas are turned into dots. The two numbers after each text equal its length, 12
        // here, so they have to be changed together with the text.
        vm->address()->setValue({QStringLiteral("192,168,1,10"), 12, 12});
        QTRY_COMPARE(vm->address()->text(), QStringLiteral("192.168.1.10"));
        vm->prefix()->setValue({QStringLiteral("2"), 1, 1});
        vm->prefix()->setValue({QStringLiteral("/24"), 3, 3});
        QTRY_COMPARE(vm->prefix()->text(), QStringLiteral("/24"));
        QCOMPARE(vm->maskOctets(), (QStringList{"255", "255", "255", "0"}));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("subnetValue_0")), QStringLiteral("192.168.1.10/24"));
        // A /24 leaves 8 host bits: 2^8 = 256 addresses, of which 254 remain without the network
        // and the broadcast address.
        QCOMPARE(textOf(QStringLiteral("subnetValue_8")), QStringLiteral("256"));
        QCOMPARE(textOf(QStringLiteral("subnetValue_9")), QStringLiteral("254"));
        vm->copy(vm->rows().at(4).toMap().value(QStringLiteral("value")).toString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("192.168.1.0"));

        // A mask octet sets the prefix; emptying one keeps it.
        vm->setMaskOctet(2, QStringLiteral("192"));
        // 192 has its two highest bits set, so the prefix grows from the 16 bits of the first two
        // octets to 18.
        QCOMPARE(vm->maskOctets(), (QStringList{"255", "255", "192", "0"}));
        QTRY_COMPARE(vm->prefix()->text(), QStringLiteral("/18"));
        // The octets behind the emptied one are cleared with it, as a mask cannot have a gap.
        vm->setMaskOctet(1, QString());
        QCOMPARE(vm->maskOctets(), (QStringList{"255", "", "", ""}));
        QTRY_COMPARE(vm->prefix()->text(), QStringLiteral("/18"));

        // With no network bits the count is 2^32, grouped with dots in German.
        vm->prefix()->setValue({QStringLiteral("/0"), 2, 2});
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("subnetValue_8")), QStringLiteral("4.294.967.296"));

        // Two octets are not an address: the error appears, and the network row shows a dash in
        // place of an outdated value.
        vm->address()->setValue({QStringLiteral("192.168"), 7, 7});
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("subnetError")), QStringLiteral("Ungültige IPv4-Adresse"));
        QCOMPARE(textOf(QStringLiteral("subnetValue_4")), QStringLiteral("—"));
        // The clipboard still holds the network address copied above. It is emptied first, so that
        // the check shows that copying a dash changes nothing.
        QGuiApplication::clipboard()->clear();
        vm->copy(QStringLiteral("—"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());

        // Changing the mode empties the address, and there are no mask octets for IPv6.
        vm->setMode(QStringLiteral("v6"));
        QTRY_COMPARE(vm->address()->text(), QString());
        QCOMPARE(vm->maskOctets(), (QStringList{"", "", "", ""}));
        vm->address()->setValue({QStringLiteral("2001:DB8::1"), 11, 11});
        // 128 − 64 leaves 64 host bits, written as the power 2^64. The 2^8 addresses of the /120
        // below are few enough to be written out as 256.
        vm->prefix()->setValue({QStringLiteral("64"), 2, 2});
        QVERIFY(m_app->renderFrame());
        QTRY_COMPARE(vm->address()->text(), QStringLiteral("2001:db8::1"));
        QCOMPARE(textOf(QStringLiteral("subnetValue_8")), QStringLiteral("2^64"));
        vm->prefix()->setValue({QStringLiteral("/120"), 4, 4});
        QCOMPARE(vm->rows().at(8).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("256"));
    }

    void subnetterSanitisesItsFields()
    {
        // A dot at the start, after another dot or after the fourth octet is dropped. With the
        // IPv6 flag letters become lower case, and G goes because it is not a hex digit.
        QCOMPARE(SubnetterScreenModel::sanitizeIp(QStringLiteral("1.2.3.4."), false), QStringLiteral("1.2.3.4"));
        QCOMPARE(SubnetterScreenModel::sanitizeIp(QStringLiteral(".1..2"), false), QStringLiteral("1.2"));
        QCOMPARE(SubnetterScreenModel::sanitizeIp(QStringLiteral("FE80::G1"), true), QStringLiteral("fe80::1"));
        // Digits are cut from the end until the prefix fits 32 or 128: 33 becomes 3, 129 becomes
        // 12 and 1289 becomes 128. A missing slash is added, and a slash alone counts as empty.
        QCOMPARE(SubnetterScreenModel::sanitizePrefix(QStringLiteral("/33"), false), QStringLiteral("/3"));
        QCOMPARE(SubnetterScreenModel::sanitizePrefix(QStringLiteral("129"), true), QStringLiteral("/12"));
        QCOMPARE(SubnetterScreenModel::sanitizePrefix(QStringLiteral("/1289"), true), QStringLiteral("/128"));
        QCOMPARE(SubnetterScreenModel::sanitizePrefix(QStringLiteral("/"), false), QString());
    }

    void calculatorsShowTheirResults()
    {
        open(QStringLiteral("DownloadTimeCalculatorScreen"));
        auto *download = model<DownloadTimeCalculatorScreenModel>();
        // 700 MiB at 50 Mbit/s take 700 × 1024² × 8 / 50,000,000 = 117.44 s, shown as 117,4 s and
        // as 2 full minutes.
        download->size()->setText(QStringLiteral("700"));
        download->speed()->setText(QStringLiteral("50"));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("downloadTime")), QStringLiteral("0 h  2 min"));
        QCOMPARE(textOf(QStringLiteral("downloadExact")), QStringLiteral("exakt ≈ 117,4 s"));
        download->speed()->setText(QStringLiteral("0"));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("downloadMessage")), QStringLiteral("Bitte gültige Zahlen eingeben."));
        // clear() empties the text and also puts the size unit back to exponent 2, which stands
        // for 1024².
        download->clear();
        QCOMPARE(download->sizeExp(), 2);
        QCOMPARE(download->size()->text(), QString());

        open(QStringLiteral("ImageSizeCalculatorScreen"));
        auto *image = model<ImageSizeCalculatorScreenModel>();
        // For 10 × 15 cm at 300 dpi, (300 / 2.54)² × 150 is about 2,092,504 pixels. At 3 bytes
        // each that makes 6130.38 KiB, and the short result is rounded up to 6131. Rounding the
        // sides to whole pixels first would give about 6131.05 instead.
        image->length()->setText(QStringLiteral("10"));
        image->width()->setText(QStringLiteral("15"));
        image->dpi()->setText(QStringLiteral("300"));
        image->setUnitExp(1);
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("imageRounded")), QStringLiteral("6.131 KiB"));
        QCOMPARE(textOf(QStringLiteral("imageExact")), QStringLiteral("exakt ≈ 6130,38 KiB"));
        // A second dot makes the text invalid, and the result shown before must not stay.
        image->length()->setText(QStringLiteral("1.2.3"));
        image->width()->setText(QStringLiteral("1..2"));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("imageMessage")), QStringLiteral("Bitte gültige Zahlen eingeben."));
        QVERIFY(!image->hasResult());

        open(QStringLiteral("RaidCalculatorScreen"));
        auto *raid = model<RaidCalculatorScreenModel>();
        // The page starts with 4 disks of 1000 GB and a level that gives up one disk: 4 × 1000
        // gross and 3 × 1000 net.
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("raidGross")), QStringLiteral("4000 GB"));
        QCOMPARE(textOf(QStringLiteral("raidNet")), QStringLiteral("3000 GB"));
        QCOMPARE(textOf(QStringLiteral("raidFormula")), QStringLiteral("Netto = (n − 1) × Größe"));
        // One unit step is a factor of 1024, so 4 disks of 1 TB are 4096 GB and the net 3 TB are
        // 3072 GB.
        raid->sizeField()->setText(QStringLiteral("1"));
        raid->setUnit(1);
        QCOMPARE(raid->gross(), QStringLiteral("4 TB (4096 GB)"));
        QCOMPARE(raid->net(), QStringLiteral("3 TB (3072 GB)"));
        // setLevel() takes an index, not the RAID number: 4 selects RAID 10, 3 selects RAID 6 and
        // 0 selects RAID 0. The counts just miss the rule of their level: 5 is odd, 3 is under 4
        // and 1 is under 2.
        const QList<QPair<int, QString>> counts{{4, "5"}, {3, "3"}, {0, "1"}};
        const QStringList messages{"RAID 10: gerade Anzahl, mind. 4", "RAID 6: mind. 4 Platten", "RAID 0: mind. 2 Platten"};
        for (int i = 0; i < counts.size(); ++i) {
            raid->setLevel(counts[i].first);
            raid->count()->setText(counts[i].second);
            QCOMPARE(raid->message(), messages[i]);
        }
        // 2 disks are enough for RAID 0, so the message now comes from the size 0. An empty field,
        // in contrast, leads to the prompt and not to an error.
        raid->setLevel(0);
        raid->count()->setText(QStringLiteral("2"));
        raid->sizeField()->setText(QStringLiteral("0"));
        QCOMPARE(raid->message(), QStringLiteral("Bitte gültige Zahlen eingeben."));
        raid->count()->setText(QString());
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("raidPrompt")), QStringLiteral("Level, Anzahl und Größe eingeben."));
        raid->clear();
        QCOMPARE(raid->gross(), QStringLiteral("4000 GB"));

        open(QStringLiteral("CalculatorScreen"));
        auto *calc = model<CalculatorScreenModel>();
        for (const char *key : {"1", "2", "+"})
            calc->press(QString::fromUtf8(key));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("calcPending")), QStringLiteral("12 +"));
        for (const char *key : {"3", "="})
            calc->press(QString::fromUtf8(key));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("calcDisplay")), QStringLiteral("15"));
        LocaleProvider::instance()->setMode(QStringLiteral("en"));
        // The division goes on from the displayed 15. The sign ÷ takes more than one byte in
        // UTF-8, so the keys are strings and not single chars.
        for (const char *key : {"÷", "0", "="})
            calc->press(QString::fromUtf8(key));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(textOf(QStringLiteral("calcDisplay")), QStringLiteral("Error"));
    }

    void numberSystemsFollowTheTypedField()
    {
        open(QStringLiteral("NumberSystemCalculatorScreen"));
        auto *vm = model<NumberSystemCalculatorScreenModel>();
        vm->decimal()->setText(QStringLiteral("255"));
        QTRY_COMPARE(vm->binary()->text(), QStringLiteral("1111 1111"));
        QTRY_COMPARE(vm->hex()->text(), QStringLiteral("FF"));
        vm->decimal()->setText(QStringLiteral("1234567"));
        QTRY_COMPARE(vm->decimal()->text(), QStringLiteral("1.234.567"));
        // The selection starts behind the last digit: 1.234.567 has 9 characters, two of them
        // added by the grouping.
        QTRY_COMPARE(vm->decimal()->selectionStart(), 9);
        // The dots are taken out before the digits are grouped again, so a digit added at the end
        // of a grouped number is read as 12345678.
        vm->decimal()->setText(QStringLiteral("1.234.5678"));
        QTRY_COMPARE(vm->decimal()->text(), QStringLiteral("12.345.678"));
        vm->hex()->setText(QStringLiteral("ff"));
        // Typing in a field selects its base at once, while the texts of the fields follow later
        // and are polled.
        QCOMPARE(vm->selectedBase(), 2);
        QTRY_COMPARE(vm->hex()->text(), QStringLiteral("FF"));
        QTRY_COMPARE(vm->decimal()->text(), QStringLiteral("255"));
        vm->binary()->setText(QStringLiteral("000101"));
        QTRY_COMPARE(vm->binary()->text(), QStringLiteral("101"));
        QTRY_COMPARE(vm->hex()->text(), QStringLiteral("5"));
        // Typed input is cut to 256 binary, 64 hex or 78 decimal digits. 78 nines need 260 bits,
        // as 78 × log2(10) is about 259.1, so a converted text may be longer than what can be
        // typed in its field.
        vm->binary()->setText(QString(257, u'1'));
        QCOMPARE(vm->typed().size(), 256);
        vm->hex()->setText(QString(65, u'F'));
        QCOMPARE(vm->typed().size(), 64);
        vm->decimal()->setText(QString(79, u'9'));
        QCOMPARE(vm->typed().size(), 78);
        QTRY_COMPARE(vm->binary()->text().remove(u' ').size(), 260);
        vm->decimal()->setText(QStringLiteral("10"));
        // Choosing another base rewrites the typed digits in it, 10 as 1010, and keeps the value.
        vm->selectBase(1);
        QCOMPARE(vm->typed(), QStringLiteral("1010"));
        QTRY_COMPARE(vm->decimal()->text(), QStringLiteral("10"));
        vm->clear();
        QCOMPARE(vm->selectedBase(), 1);
        QTRY_COMPARE(vm->decimal()->text() + vm->binary()->text() + vm->hex()->text(), QString());
    }

    void electricalFieldsGiveWayToTheNewest()
    {
        open(QStringLiteral("UriPuiConverterScreen"));
        auto *vm = model<UriPuiConverterScreenModel>();
        vm->a()->setText(QStringLiteral("230"));
        vm->c()->setText(QStringLiteral("1000"));
        // 230 / 1000 = 0.23. The two typed values decide which of the three fields is computed.
        QCOMPARE(vm->b()->text(), QStringLiteral("0,23"));
        QCOMPARE(vm->computedKey(), QStringLiteral("b"));
        vm->clear();
        vm->a()->setText(QStringLiteral("12"));
        vm->b()->setText(QStringLiteral("0,5"));
        QCOMPARE(vm->c()->text(), QStringLiteral("24"));
        // Typing over the computed 24 turns that field into an entry. The older entry 12 gives way
        // and is computed anew as 0,5 × 6 = 3.
        vm->c()->setText(QStringLiteral("6"));
        QCOMPARE(vm->a()->text(), QStringLiteral("3"));
        QCOMPARE(vm->computedKey(), QStringLiteral("a"));
        QCOMPARE(vm->enteredKeys(), (QStringList{"b", "c"}));
        // One entry is not enough to compute from, so the result disappears without an error.
        vm->b()->setText(QString());
        QCOMPARE(vm->a()->text(), QString());
        QCOMPARE(vm->error(), QString());
        vm->a()->setText(QStringLiteral("5"));
        // The missing value would be 5 / 0, so the error is shown and no field counts as computed.
        vm->c()->setText(QStringLiteral("0"));
        QCOMPARE(vm->error(), QStringLiteral("Division durch 0 – bitte Werte prüfen."));
        QCOMPARE(vm->computedKey(), QString());
        vm->c()->setText(QStringLiteral("1.2.3"));
        QCOMPARE(vm->error(), QStringLiteral("Bitte gültige Zahlen eingeben."));
        vm->setMode(QStringLiteral("pui"));
        QCOMPARE(vm->a()->text() + vm->b()->text() + vm->c()->text() + vm->error(), QString());
        // 1000 × 100 = 100,000 is written in scientific form with four decimals.
        vm->b()->setText(QStringLiteral("1000"));
        vm->c()->setText(QStringLiteral("100"));
        QVERIFY(m_app->renderFrame());
        QCOMPARE(vm->a()->text(), QStringLiteral("1,0000e+5"));
    }

    // Typed over the computed field with the keyboard, key by key as a user types: every key lands
    // where the caret is, and the page recomputes after each.
    void electricalFieldTypedOverByKeys()
    {
        open(QStringLiteral("UriPuiConverterScreen"));
        auto *vm = model<UriPuiConverterScreenModel>();
        vm->a()->setText(QStringLiteral("12"));
        vm->b()->setText(QStringLiteral("0,5"));
        QCOMPARE(vm->c()->text(), QStringLiteral("24"));
        QVERIFY(m_app->renderFrame());
        QQuickItem *field = item(QStringLiteral("uriField_c"));
        QVERIFY(field);
        // The named item wraps the real editor, which is what takes the focus and the keys.
        auto *editor = field->property("editor").value<QQuickItem *>();
        QVERIFY(editor);
        QVERIFY(m_app->clickCentre(editor));
        QTRY_VERIFY(editor->hasActiveFocus());
        QTest::keyClick(m_app->window(), Qt::Key_A, Qt::ControlModifier);
        // With the whole text selected, the 6 replaces 24 and the 0 lands behind it. The frame
        // after each key lets the recomputed values reach the page; a caret moved by that update
        // would give a text other than 60.
        QCOMPARE(editor->property("selectedText").toString(), QStringLiteral("24"));
        for (const char key : {'6', '0'}) {
            QTest::keyClick(m_app->window(), key);
            QVERIFY(m_app->renderFrame());
        }
        QCOMPARE(vm->c()->text(), QStringLiteral("60"));
        QCOMPARE(editor->property("text").toString(), QStringLiteral("60"));
        // The entry 0,5 is kept, so 60 × 0,5 = 30 replaces the 12 typed at first.
        QCOMPARE(vm->a()->text(), QStringLiteral("30"));
        QCOMPARE(vm->computedKey(), QStringLiteral("a"));
        // Typing on goes on at the caret too.
        QTest::keyClick(m_app->window(), Qt::Key_Backspace);
        QTest::keyClick(m_app->window(), '6');
        QVERIFY(m_app->renderFrame());
        QCOMPARE(vm->c()->text(), QStringLiteral("66"));
        QCOMPARE(vm->a()->text(), QStringLiteral("33"));
    }
};

// The .moc include below supplies moc's code for the Q_OBJECT class declared above.
VELTARO_TEST_MAIN(TestToolsScreens)
#include "tst_tools_screens.moc"
