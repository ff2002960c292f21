/*
 * Checks the German, English and Spanish texts and the way from a language setting to them.
 * resolveAppLanguage reduces the user's choice or the system list to one of three codes,
 * lookupAppLocalizations turns such a code into a shared object, and the delegate does the same
 * for a QLocale. The message tests call one function on all three objects and compare the results,
 * so a text is tied to its parameters as well as its wording. The resolver falls back to German,
 * whereas the lookup throws for a code it does not know.
 */
#include "support/test_main.h"
#include "l10n/app_localizations.h"

#include <QLocale>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace {

using Message = std::function<QString(const AppLocalizations &)>;

// Returns a reference without keeping a copy, which works because lookupAppLocalizations hands out
// objects that outlive the call. The language codes must be exact, since the lookup throws for
// others.
const AppLocalizations &de() { return lookupAppLocalizations(QStringLiteral("de")); }
const AppLocalizations &en() { return lookupAppLocalizations(QStringLiteral("en")); }
const AppLocalizations &es() { return lookupAppLocalizations(QStringLiteral("es")); }

} // namespace

// Test data columns need types known to Qt's meta-type system, so the function type and the module
// enum are declared here. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Message)
Q_DECLARE_METATYPE(AppModuleId)

class TestAppLocalizations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resolvesLanguage_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("expected");

        // An empty request means that the user has chosen nothing, and then the system list
        // decides. Neither French entry is supported, so German is the result.
        QTest::newRow("French system falls back to German") << QString() << QStringList{"fr-FR", "fr"} << "de";
        QTest::newRow("Argentinian Spanish") << QString() << QStringList{"es-AR"} << "es";
        QTest::newRow("underscore form") << QString() << QStringList{"es_AR"} << "es";
        QTest::newRow("Swiss German before English") << QString() << QStringList{"de-CH", "en-US"} << "de";
        // The list is read in the user's order: fr-FR is passed over, en-GB matches, and de-DE
        // behind it no longer counts. German has no priority beyond being the fallback.
        QTest::newRow("first supported entry wins") << QString() << QStringList{"fr-FR", "en-GB", "de-DE"} << "en";
        // The language is the part before the first separator. A code with a script, zh-Hans-CN,
        // is read the same way, is not supported and is passed over for es-MX.
        QTest::newRow("script is ignored") << QString() << QStringList{"zh-Hans-CN", "es-MX"} << "es";
        QTest::newRow("system code in upper case") << QString() << QStringList{"EN-us"} << "en";
        // The language part is compared as a whole. By its first two letters "eng" would pass for
        // English, but none of the three matches and the fallback applies.
        QTest::newRow("look-alike codes do not match") << QString() << QStringList{"eng", "dea", "est"} << "de";
        QTest::newRow("empty system list") << QString() << QStringList{} << "de";
        // A supported choice wins over the system list, which is not consulted here.
        QTest::newRow("chosen English on a German system") << "en" << QStringList{"de-DE"} << "en";
        QTest::newRow("chosen code in upper case") << "EN" << QStringList{"de-DE"} << "en";
        QTest::newRow("chosen Spanish") << "es" << QStringList{} << "es";
        // An unsupported choice does not fall through to the system language.
        QTest::newRow("chosen French on an English system") << "fr" << QStringList{"en-US"} << "de";
    }

    void resolvesLanguage()
    {
        QFETCH(QString, requested);
        QFETCH(QStringList, system);
        QFETCH(QString, expected);
        QCOMPARE(resolveAppLanguage(requested, system), expected);
    }

    void lookupReturnsLongLivedLocalisations()
    {
        for (const QString &code : {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("es")}) {
            const AppLocalizations &first = lookupAppLocalizations(code);
            QCOMPARE(first.localeName(), code);
            // The addresses are compared, not the contents: a second lookup must give the same
            // object. Code that keeps a reference or pointer, as these tests do, depends on that.
            QCOMPARE(&lookupAppLocalizations(code), &first);
        }
        // Makes sure that the right class stands behind the code, which localeName() alone would
        // not prove.
        QVERIFY(dynamic_cast<const AppLocalizationsDe *>(&de()));
        QVERIFY(dynamic_cast<const AppLocalizationsEn *>(&en()));
        QVERIFY(dynamic_cast<const AppLocalizationsEs *>(&es()));
    }

    void lookupRejectsOtherCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("French") << "fr";
        QTest::newRow("empty") << "";
        // The lookup does not cut off regions as the resolver and the delegate do. A caller
        // holding a code such as "de-AT" has to reduce it to "de" first.
        QTest::newRow("with region") << "de-AT";
    }

    void lookupRejectsOtherCodes()
    {
        QFETCH(QString, code);
        try {
            lookupAppLocalizations(code);
            // Reached when the lookup returned normally, which is the failure here. An exception
            // of another type is not caught below and fails the test too.
            QFAIL("no error raised");
        } catch (const std::invalid_argument &error) {
            const QString message = QString::fromStdString(error.what());
            const QString prefix = "AppLocalizations.delegate failed to load unsupported locale \"" + code + "\". ";
            QVERIFY2(message.startsWith(prefix), qPrintable(message));
            // More text must follow the prefix, but its wording is left open, so the explanation
            // can be changed without touching this test.
            QVERIFY(message.size() > prefix.size());
        }
    }

    void delegateIgnoresRegionAndScript_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("loaded"); // empty: not supported
        QTest::newRow("Austrian German") << QLocale(QStringLiteral("de_AT")) << "de";
        QTest::newRow("American English") << QLocale(QStringLiteral("en_US")) << "en";
        QTest::newRow("Mexican Spanish") << QLocale(QStringLiteral("es_MX")) << "es";
        // Neither script nor region makes a language supported, so Serbian stays unsupported even
        // in Latin script.
        QTest::newRow("Serbian in Latin script") << QLocale(QStringLiteral("sr_Latn_RS")) << "";
        QTest::newRow("French") << QLocale(QStringLiteral("fr_FR")) << "";
        // The C locale names no supported language and is refused, not treated as English or as
        // the German fallback.
        QTest::newRow("C locale") << QLocale::c() << "";
    }

    void delegateIgnoresRegionAndScript()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, loaded);
        // isSupported and load have to agree: where the first says no, the second must throw, and
        // where it says yes, load must give the language without its region.
        QCOMPARE(AppLocalizationsDelegate::isSupported(locale), !loaded.isEmpty());
        if (loaded.isEmpty())
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, AppLocalizationsDelegate::load(locale));
        else
            QCOMPARE(AppLocalizationsDelegate::load(locale).localeName(), loaded);
        QVERIFY(!AppLocalizationsDelegate::shouldReload());
    }

    void insertsParameters_data()
    {
        // The column holds a function instead of a finished text, so one row can be run against
        // all three languages with the same arguments.
        QTest::addColumn<Message>("message");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("spanish");

        // The first argument, PC2, appears twice in the sentence, so an implementation that uses
        // up a parameter after one insertion would leave a gap.
        QTest::newRow("no pong names the PC twice")
            << Message([](const AppLocalizations &l) { return l.netSimPingNoPongGateway("PC2", "10.0.0.1", "R1"); })
            << "Ping erreicht PC2, aber kein Pong: Gateway von PC2 sollte 10.0.0.1 sein (R1)."
            << "Ping reaches PC2, but no pong: gateway of PC2 should be 10.0.0.1 (R1)."
            << "El ping llega a PC2, pero no hay pong: la puerta de enlace de PC2 debería ser 10.0.0.1 (R1).";
        // English puts the protocol after the verb, "dropped ICMP", while German and Spanish put
        // the verb last. The parameters are therefore placed by the sentence of each language, not
        // by joining pieces in a fixed order.
        QTest::newRow("firewall order differs by language")
            << Message([](const AppLocalizations &l) {
                   return l.netSimPingFirewallDrop("R1", "ICMP", "10.0.0.2", "10.0.1.2");
               })
            << "Firewall auf R1: ICMP 10.0.0.2 → 10.0.1.2 verworfen."
            << "Firewall on R1: dropped ICMP 10.0.0.2 → 10.0.1.2."
            << "Firewall en R1: ICMP 10.0.0.2 → 10.0.1.2 descartado.";
        // The prefix length is a number and is joined to the address with a slash. The dash for a
        // missing gateway comes from the caller and is inserted like any other text.
        QTest::newRow("lease with prefix and no gateway")
            << Message([](const AppLocalizations &l) {
                   return l.netSimDhcpLeaseOk("PC1", "192.168.0.10", 24, "Server", "—");
               })
            << "PC1: 192.168.0.10/24 via Server (GW —)."
            << "PC1: 192.168.0.10/24 via Server (GW —)."
            << "PC1: 192.168.0.10/24 vía Server (GW —).";
        // The number must appear as 1234567 in each language. Locale-aware formatting would add
        // separators, for example 1.234.567 in German.
        QTest::newRow("numbers without grouping")
            << Message([](const AppLocalizations &l) { return l.sqlErrRowCount(1234567, 0); })
            << "Zeilenanzahl falsch (erwartet 1234567, erhalten 0)."
            << "Wrong row count (expected 1234567, got 0)."
            << "Número de filas incorrecto (esperado 1234567, obtenido 0).";
        // The purpose sentence is handed in ready made and is not translated, which is why the
        // German words also stand in the English and Spanish results.
        QTest::newRow("gold, then the purpose sentence")
            << Message([](const AppLocalizations &l) { return l.vizirirErrNotEnoughGold(50, 7, "Prüfen kostet 50."); })
            << "Nicht genug Gold (50 nötig, du hast 7). Prüfen kostet 50."
            << "Not enough gold (50 needed, you have 7). Prüfen kostet 50."
            << "No hay suficiente oro (50 necesarios, tienes 7). Prüfen kostet 50.";
        QTest::newRow("waves")
            << Message([](const AppLocalizations &l) { return l.netConsoleDhcpDiscoverWave(2, 3); })
            << "DHCP Discover – Welle 2/3" << "DHCP Discover – wave 2/3" << "DHCP Discover – oleada 2/3";
        // Names typed by a user may look like placeholders; they are shown as typed.
        QTest::newRow("placeholder-like names stay literal")
            << Message([](const AppLocalizations &l) { return l.netSimPingBadGateway("%2", "%1", "{router}"); })
            << "Gateway von %2 sollte %1 sein ({router}). Ping startet nicht."
            << "Gateway of %2 should be %1 ({router}). Ping does not start."
            << "La puerta de enlace de %2 debería ser %1 ({router}). El ping no arranca.";
    }

    // Runs one row against the three languages. In the placeholder row the name "%2" is inserted
    // for the first parameter and "%1" for the second, and both must come out as typed. Filling
    // the parameters one after another would replace the "%2" just inserted with the next
    // argument, so the insertion has to happen in a single pass.
    void insertsParameters()
    {
        QFETCH(Message, message);
        QFETCH(QString, german);
        QFETCH(QString, english);
        QFETCH(QString, spanish);
        QCOMPARE(message(de()), german);
        QCOMPARE(message(en()), english);
        QCOMPARE(message(es()), spanish);
    }

    void sharedTextsAgree_data()
    {
        QTest::addColumn<Message>("message");
        // Lists the codes that share one text, separated by blanks. A code left out must give a
        // different text from the others, so "de en" also says that Spanish differs.
        QTest::addColumn<QString>("languagesAlike"); // which languages give the same text

        QTest::newRow("application title") << Message([](const AppLocalizations &l) { return l.appTitle(); }) << "de en es";
        QTest::newRow("quiz module title")
            << Message([](const AppLocalizations &l) { return AppModuleL10n::localizedTitle(AppModuleId::quiz, l); })
            << "de en es";
        QTest::newRow("disk size") << Message([](const AppLocalizations &l) { return l.raidValueWithGb(500); }) << "de en es";
        QTest::newRow("ping line")
            << Message([](const AppLocalizations &l) { return l.netConsolePingLine("PC1", "PC2", "OK"); }) << "de en es";
        QTest::newRow("DHCP offer")
            << Message([](const AppLocalizations &l) { return l.netConsoleDhcpOfferActivity("S1", "PC1"); })
            << "de en es";
        // German and English agree here and Spanish does not, unlike the cable and discover rows,
        // where German is the one that differs.
        QTest::newRow("DNS answer")
            << Message([](const AppLocalizations &l) { return l.netSimDnsOk("web", "10.0.0.5", "DNS1"); }) << "de en";
        QTest::newRow("cable added")
            << Message([](const AppLocalizations &l) { return l.netConsoleCableAdded("PC1", "SW1"); }) << "en es";
        QTest::newRow("DHCP discover")
            << Message([](const AppLocalizations &l) { return l.netConsoleDhcpDiscoverActivity("PC1"); }) << "en es";
    }

    void sharedTextsAgree()
    {
        QFETCH(Message, message);
        QFETCH(QString, languagesAlike);
        const QString deText = message(de());
        const QString enText = message(en());
        const QString esText = message(es());
        // Both sides are truth values, so the check works in both directions. For "en es" this
        // line expects false: German and English must differ, and a translation that happened to
        // become equal would fail just like one that drifted apart.
        QCOMPARE(deText == enText, languagesAlike.contains("de") && languagesAlike.contains("en"));
        QCOMPARE(enText == esText, languagesAlike.contains("en") && languagesAlike.contains("es"));
        QCOMPARE(deText == esText, languagesAlike.contains("de") && languagesAlike.contains("es"));
    }

    void miniDatabaseRefusalMatchesSqlCourse()
    {
        for (const AppLocalizations *l : {&de(), &en(), &es()})
            QCOMPARE(l->miniDbErrCommandBanned("DROP"), l->sqlErrCommandBanned("DROP"));
        // The loop would also pass if both texts were wrong in the same way, so the wording is
        // fixed once for Spanish.
        QCOMPARE(es().miniDbErrCommandBanned("DROP"), QString("El comando DROP no está permitido aquí."));
    }

    void moduleLabels_data()
    {
        QTest::addColumn<AppModuleId>("module");
        // Titles and subtitles are listed in the order German, English, Spanish, and the test
        // reads them by that position.
        QTest::addColumn<QStringList>("titles");    // de, en, es
        QTest::addColumn<QStringList>("subtitles"); // de, en, es
        QTest::newRow("tools") << AppModuleId::tools << QStringList{"Tools", "Tools", "Herramientas"}
                               << QStringList{"Rechner, Diagramme & Hilfsmittel", "Calculators, diagrams & helpers",
                                              "Calculadoras, diagramas y utilidades"};
        QTest::newRow("aufgaben") << AppModuleId::aufgaben << QStringList{"Aufgaben", "Exercises", "Ejercicios"}
                                  << QStringList{"Übungen nach Fach: Mathe und Logik, Netzwerk …",
                                                 "Practice by subject: math and logic, networking …",
                                                 "Práctica por tema: mates y lógica, redes …"};
    }

    void moduleLabels()
    {
        QFETCH(AppModuleId, module);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, subtitles);
        // The order must match the lists in the rows, because one index picks both the language
        // and its expected text. A different order would compare German labels with another
        // language.
        const QList<const AppLocalizations *> all{&de(), &en(), &es()};
        for (int i = 0; i < all.size(); ++i) {
            QCOMPARE(AppModuleL10n::localizedTitle(module, *all[i]), titles[i]);
            QCOMPARE(AppModuleL10n::localizedSubtitle(module, *all[i]), subtitles[i]);
        }
    }

    void choosesTextByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Spanish") << "es" << "ES";
        QTest::newRow("English") << "en" << "EN";
        QTest::newRow("German") << "de" << "DE";
        // Unlike the lookup, chooseText does not fail for an unknown or empty code but takes the
        // first text, the German one.
        QTest::newRow("unknown code is German") << "fr" << "DE";
        QTest::newRow("no code is German") << "" << "DE";
    }

    void choosesTextByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // The texts are passed in the order German, English, Spanish. With "es" the third one is
        // chosen.
        QCOMPARE(chooseText(language, {"DE", "EN", "ES"}), expected);
        // The second form takes a localisation object, and the lookup throws for "fr" and for an
        // empty code. The rows with those codes therefore check the first form only.
        if (language == "de" || language == "en" || language == "es")
            QCOMPARE(chooseText(lookupAppLocalizations(language), {"DE", "EN", "ES"}), expected);
    }
};

VELTARO_TEST_GUILESS_MAIN(TestAppLocalizations)
#include "tst_app_localizations.moc"
