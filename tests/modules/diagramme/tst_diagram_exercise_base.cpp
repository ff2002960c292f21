/*
 * Checks the helpers behind diagram exercises: results, seeded picks, label keys, the reading of
 * typed names and the scrubbing of prompts. The random tests start two SeededRandom from one seed,
 * send one through the helper and advance the other by hand, then compare results or next numbers
 * to pin down which draws were taken. The text tests are tables that pair an input with its exact
 * output, so neighbouring rows often mark the two sides of one rule.
 */
#include "support/test_main.h"
#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/diagram_label_norm.h"

#include <QTest>

// QTest stores column values by meta-type, and scrubAndTidy_data has a column of this enum.
Q_DECLARE_METATYPE(InstructorDifficulty)

namespace {

struct Scenario {
    QString title;
};

// The order counts: tests look up the expected title by the index a reference source draws.
const QList<Scenario> kPool = {{QStringLiteral("Bank")}, {QStringLiteral("Schule")}, {QStringLiteral("Zoo")},
                               {QStringLiteral("Hotel")}};

QString titleOf(const Scenario &s)
{
    return s.title;
}

// Gives back only the title, so results compare as strings, and hands over titleOf because the
// picker works on a scenario type it knows nothing about.
QString pick(const QList<Scenario> &pool, SeededRandom &random, const QSet<QString> &avoid,
             const std::optional<QString> &wanted = std::nullopt)
{
    return pickScenarioAvoiding(pool, random, avoid, wanted, titleOf).title;
}

} // namespace

class TestDiagramExerciseBase : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void solvedNeedsAtLeastOnePart()
    {
        QVERIFY(!DiagramExerciseCheckResult{}.solved());
        QVERIFY((DiagramExerciseCheckResult{2, 2, {}, {}}.solved()));
        QVERIFY(!(DiagramExerciseCheckResult{1, 2, {}, {}}.solved()));
        QVERIFY(DiagramDiffHighlight{}.isEmpty());
        // One filled list out of the four is enough to make a highlight non-empty.
        QVERIFY(!(DiagramDiffHighlight{{}, {}, {}, {QStringLiteral("r1")}}.isEmpty()));
    }

    void pickSubsetShufflesACopy()
    {
        const QList<int> items = {1, 2, 3, 4, 5};
        SeededRandom r(7);
        QVERIFY(pickSubset(items, 0, r).isEmpty());
        QVERIFY(pickSubset(items, -2, r).isEmpty());
        QVERIFY(pickSubset(QList<int>{}, 3, r).isEmpty());
        // None of these drew: the source is where a fresh one starts.
        SeededRandom fresh(7);
        QCOMPARE(r.nextUInt32(), fresh.nextUInt32());

        SeededRandom a(11), b(11);
        // Asking for 9 of 5 is no error: the count is capped and the whole list comes back, in the
        // order a plain shuffle from the same seed gives.
        QList<int> all = pickSubset(items, 9, a);
        QList<int> expected = items;
        b.shuffle(expected);
        QCOMPARE(all, expected);
        QCOMPARE(items, (QList<int>{1, 2, 3, 4, 5}));
        SeededRandom c(11);
        // A smaller pick is the start of the full shuffle, so with one seed the pick of 2 matches
        // the first two of the pick of 9.
        QCOMPARE(pickSubset(items, 2, c), expected.mid(0, 2));
    }

    void scenarioPickingDrawsOnceAndHonoursTitles()
    {
        // A wanted title wins (trimmed, case-sensitive) after the index is drawn anyway.
        SeededRandom r(3), ref(3);
        QCOMPARE(pick(kPool, r, {}, QStringLiteral(" Bank ")), QStringLiteral("Bank"));
        // Draws by hand what the helper should have drawn. Had it returned early on the matching
        // title, the next numbers would differ.
        ref.nextInt(kPool.size());
        QCOMPARE(r.nextUInt32(), ref.nextUInt32());

        SeededRandom r2(3), ref2(3);
        // The lower-case title matches nothing, and that is no error: the drawn index decides, as
        // if no title had been wanted.
        QCOMPARE(pick(kPool, r2, {}, QStringLiteral("bank")), kPool[ref2.nextInt(kPool.size())].title);

        // A pool of one: chosen even when avoided, still one draw.
        const QList<Scenario> one = {{QStringLiteral("Bank")}};
        SeededRandom r3(5), ref3(5);
        QCOMPARE(pick(one, r3, {QStringLiteral("Bank")}), QStringLiteral("Bank"));
        // The result can only be 0; the call is made to keep the reference in step.
        ref3.nextInt(1);
        QCOMPARE(r3.nextUInt32(), ref3.nextUInt32());

        // Every title avoided: the whole pool again.
        const QSet<QString> all = {QStringLiteral("Bank"), QStringLiteral("Schule"), QStringLiteral("Zoo"),
                                   QStringLiteral("Hotel")};
        SeededRandom r4(9), ref4(9);
        QCOMPARE(pick(kPool, r4, all), kPool[ref4.nextInt(kPool.size())].title);

        // Some avoided: only the others, drawn among themselves.
        for (int seed = 0; seed < 20; ++seed) {
            SeededRandom r5(seed), ref5(seed);
            const QString got = pick(kPool, r5, {QStringLiteral("Bank"), QStringLiteral("Zoo")});
            // What is left keeps the pool's order, and the index is drawn from 0 to 1 over this
            // shorter list. Drawing among all four and repeating on an avoided title would not
            // follow this reference.
            const QStringList rest = {QStringLiteral("Schule"), QStringLiteral("Hotel")};
            QCOMPARE(got, rest[ref5.nextInt(2)]);
        }

        // Same seed, same arguments, same scenario.
        SeededRandom x(42), y(42);
        QCOMPARE(pick(kPool, x, {QStringLiteral("Zoo")}), pick(kPool, y, {QStringLiteral("Zoo")}));

        SeededRandom e(1);
        // With an empty pool there is nothing to fall back to, so the pick throws instead of
        // returning a blank scenario.
        QVERIFY_THROWS_EXCEPTION(DiagramScenarioError, pick({}, e, {}));
    }

    void difficultyIsAlwaysDrawn()
    {
        SeededRandom r(17), ref(17);
        const qint64 index = ref.nextInt(3);
        // The requested level is returned, yet a draw is still spent on it. The last comparison
        // checks this, so whatever is drawn next from a seed does not depend on whether a level
        // was requested.
        QCOMPARE(drawDiagramDifficulty(r, InstructorDifficulty::hard), InstructorDifficulty::hard);
        SeededRandom r2(17);
        QCOMPARE(drawDiagramDifficulty(r2, std::nullopt), kInstructorDifficulties[index]);
        QCOMPARE(r.nextUInt32(), r2.nextUInt32());
    }

    void labelKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        // Outer blanks and the empty pair go, ö becomes oe and ß becomes ss, and the rest is
        // lower-cased: "groesse".
        QTest::newRow("umlaut and empty call") << QStringLiteral("  Größe ()") << QStringLiteral("groesse");
        // Blanks inside the pair do not count as content, so "( )" goes just like "()".
        QTest::newRow("spaced call") << QStringLiteral("get Name ( )") << QStringLiteral("getname");
        QTest::newRow("sharp s") << QStringLiteral("Straße") << QStringLiteral("strasse");
        QTest::newRow("capital umlaut") << QStringLiteral("ÄRGER") << QStringLiteral("aerger");
        QTest::newRow("inner blank") << QStringLiteral("Kunde 1") << QStringLiteral("kunde1");
        QTest::newRow("no-break space") << QStringLiteral("Kunde\u00a0Nr") << QStringLiteral("kundenr");
        QTest::newRow("parentheses with content stay") << QStringLiteral("(x)") << QStringLiteral("(x)");
        QTest::newRow("only one pair goes") << QStringLiteral("f()()") << QStringLiteral("f()");
        QTest::newRow("empty") << QString() << QString();
    }
    void labelKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(diagramLabelKey(text), key);
    }

    // What a text writes states a name, and a learner typing it means the name: one rule for both.
    void textWordsName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("names");
        // A name in camel case is matched against neighbouring words run together: "Zulassung
        // prüfen" gives zulassungPrüfen.
        QTest::newRow("words run together") << "lässt die Zulassung prüfen" << "zulassungPrüfen" << true;
        QTest::newRow("marks play no part") << "Reset-Link senden" << "resetLinkSenden" << true;
        // A match has to begin where a word begins; "ort" starts at the second letter of "dort".
        QTest::newRow("not inside a word") << "dort" << "ort" << false;
        QTest::newRow("plural n") << "hat einen Namen" << "name" << true;
        QTest::newRow("adjective ending") << "bei gültigem Auftrag" << "gültig" << true;
        QTest::newRow("dative plural") << "bei Zahlungsfehlern" << "Zahlungsfehler" << true;
        QTest::newRow("no German ending") << "die Kundexy" << "Kunde" << false;
        QTest::newRow("a longer word") << "die Kundenkarte" << "Kunde" << false;
        // "Zahlungen" would be "Zahlung" plus "en", but an ending is accepted only after the
        // name's last word, here "erfolgreich".
        QTest::newRow("ending only on the last word") << "Zahlungen erfolgreich" << "Zahlung erfolgreich" << false;
    }
    void textWordsName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, names);
        QCOMPARE(diagramTextNames(text, name), names);
    }

    void typedNamesReadAsTheSolutions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("drawn");
        QTest::addColumn<QString>("read");
        QTest::newRow("a form the text writes") << "Kunden" << QStringList() << "Kunde";
        // "Kundes" is "Kunde" plus a possible ending, but the text only writes "Kunden", so the
        // typed word stays. An ending alone is not enough; the text must write that form.
        QTest::newRow("a form the text does not write") << "Kundes" << QStringList() << "Kundes";
        QTest::newRow("another word, not in the text") << "Spieler" << QStringList() << "Spieler";
        // The typed word already has the key of "Kunde", so it comes back untouched, with its
        // small letter and trailing blank.
        QTest::newRow("own key stays as typed") << "kunde " << QStringList() << "kunde ";
        // This could also be read as "Mitarbeit" plus "er". A name that was added itself is
        // checked ahead of such forms.
        QTest::newRow("own name wins over a form") << "Mitarbeiter" << QStringList() << "Mitarbeiter";
        QTest::newRow("form of the shorter name") << "Mitarbeite" << QStringList() << "Mitarbeit";
        // The text never writes "Geöffnet" in this form, but it was added as another name for
        // "Offen", and such names need no support from the text.
        QTest::newRow("other name, written or not") << "Geöffnet" << QStringList() << "Offen";
        QTest::newRow("form of another name") << "geöffneten" << QStringList() << "Offen";
        // "Kurs" plus "es" and "Kurse" plus "s" both fit, and the text writes the form. With two
        // candidates the reader does not choose and keeps what was typed.
        QTest::newRow("fits two names") << "Kurses" << QStringList() << "Kurses";
        QTest::newRow("no ending") << "Kundexy" << QStringList() << "Kundexy";
        // Both keys are on the board, so reading "Kunden" as "Kunde" would merge two separate
        // elements. In the next row "kunde" is not drawn, and the form is read as the name again.
        QTest::newRow("drawn beside the name") << "Kunden" << QStringList{"kunde", "kunden"} << "Kunden";
        QTest::newRow("drawn beside another") << "Kunden" << QStringList{"kurs", "kunden"} << "Kunde";
        QTest::newRow("empty") << "" << QStringList() << "";
        // The text writes "druckt er", "lädt er", "wartet er": an ending is no word of its own.
        QTest::newRow("across a blank") << "Druckter" << QStringList() << "Druckter";
        QTest::newRow("across a blank, umlaut") << "Lädter" << QStringList() << "Lädter";
        QTest::newRow("across a blank, prefix") << "Entlädter" << QStringList() << "Entlädter";
        QTest::newRow("across a blank, es") << "Warteter" << QStringList() << "Warteter";
        QTest::newRow("a form in one word") << "Druckten" << QStringList() << "Druckt";
    }
    void typedNamesReadAsTheSolutions()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, drawn);
        QFETCH(QString, read);
        // The text is built to hold the forms the table relies on, such as "Kunden", "Mitarbeite",
        // "Kurses" and "geöffneten", and word pairs like "druckt er" that must not be joined into
        // one form.
        DiagramNameReader reader(DiagramTextWords(QStringLiteral(
            "Kunden spielen; die Mitarbeite des Kurses, der geöffneten Tür und der Kundexy. Danach druckt er, "
            "lädt er, entlädt er und wartet er; die Druckten.")));
        for (const char *name : {"Kunde", "Mitarbeit", "Mitarbeiter", "Kurs", "Kurse", "Spiel", "Druckt", "Lädt",
                                 "Entlädt", "Wartet"})
            reader.add(QString::fromUtf8(name));
        reader.add(QStringLiteral("Offen"), {QStringLiteral("Geöffnet")});
        QCOMPARE(reader.read(typed, QSet<QString>(drawn.cbegin(), drawn.cend())), read);
    }

    // A long name against a long text: read word by word, the answer as for a short one.
    void longNamesAgainstLongTexts()
    {
        QString text;
        for (int i = 0; i < 4000; ++i)
            text += QStringLiteral("ab ");
        DiagramNameReader reader{DiagramTextWords(text + QStringLiteral("Kunden."))};
        reader.add(QStringLiteral("Kunde"));
        reader.add(QStringLiteral("ab"));
        // A thousand "ab" run together match a thousand neighbouring words of the text from
        // thousands of starting points, so a search that compares letter by letter from each start
        // has much to repeat.
        QString longName = QStringLiteral("ab").repeated(1000);
        QCOMPARE(reader.read(longName), longName);
        // The final s is a possible ending, so this also takes the path that strips it and looks
        // up the long rest.
        QCOMPARE(reader.read(longName + u's'), longName + u's');
        QCOMPARE(reader.read(QStringLiteral("Kunden")), QStringLiteral("Kunde"));
        QVERIFY(DiagramTextWords(text).writes(longName));
        // The final x makes the match fail only at its very last letter, after all 2000 before it
        // have fitted.
        QVERIFY(!DiagramTextWords(text).names(longName + QStringLiteral("x")));
    }

    void scrubAndTidy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<InstructorDifficulty>("difficulty");
        QTest::addColumn<QString>("expected");
        const auto easy = InstructorDifficulty::easy, medium = InstructorDifficulty::medium,
                   hard = InstructorDifficulty::hard;
        // One sentence holds a key tag, a cardinality and a stereotype, so the three levels can be
        // compared on the same input.
        const QString tags = QStringLiteral("Kunde (PK) hat eine 1:n-Beziehung zu «include» Konto.");
        QTest::newRow("easy keeps tags, drops cardinality")
            << tags << easy << QStringLiteral("Kunde (PK) hat eine Beziehung zu «include» Konto.");
        QTest::newRow("medium drops tags") << tags << medium << QStringLiteral("Kunde hat eine Beziehung zu Konto.");
        QTest::newRow("hard drops tags") << tags << hard << QStringLiteral("Kunde hat eine Beziehung zu Konto.");
        QTest::newRow("parenthesised cardinality") << QStringLiteral("Kunde (1:n) und Konto") << easy
                                                   << QStringLiteral("Kunde und Konto");
        // Both spellings of the cardinality go, and so does the blank left before the comma and
        // the full stop.
        QTest::newRow("words and full-width colon") << QStringLiteral("Kunde eins zu N, Konto m：n.") << easy
                                                    << QStringLiteral("Kunde, Konto.");
        // The noun is written anew with a capital: "beziehung" goes in and "Beziehung" comes out.
        QTest::newRow("upper-case relation phrase") << QStringLiteral("eine EINS ZU N beziehung") << easy
                                                    << QStringLiteral("eine Beziehung");
        QTest::newRow("no-break space before a hint") << QStringLiteral("Kunde\u00a0(1:n)") << easy
                                                      << QStringLiteral("Kunde");
        QTest::newRow("key word kept at medium") << QStringLiteral("Die ID ist der Primärschlüssel.") << medium
                                                 << QStringLiteral("Die ID ist der Primärschlüssel.");
        QTest::newRow("key word goes at hard, umlaut folded") << QStringLiteral("Die ID ist der PRIMÄRSCHLÜSSEL.")
                                                              << hard << QStringLiteral("Die ID ist der.");
        QTest::newRow("umlaut tag folded") << QStringLiteral("Nr (primärSCHLÜSSEL) und") << medium
                                           << QStringLiteral("Nr und");
        // Only "jeweils FK" goes here. "gemeinsamem PK" stays, while the next row's "gemeinsamen
        // PK" is dropped, so the ending of the adjective decides.
        QTest::newRow("shared keys at hard") << QStringLiteral("mit gemeinsamem PK und jeweils FK da") << hard
                                             << QStringLiteral("mit gemeinsamem PK und da");
        QTest::newRow("shared key at hard") << QStringLiteral("mit gemeinsamen PK da") << hard
                                            << QStringLiteral("mit da");
        // The table's name would give the solution away, so article, word and name are replaced
        // together by "eine weitere Tabelle", in small letters even at the start of a sentence.
        QTest::newRow("named join table") << QStringLiteral("Die Zwischentabelle Belegung verbindet beide.") << medium
                                          << QStringLiteral("eine weitere Tabelle verbindet beide.");
        QTest::newRow("lone join table") << QStringLiteral("Eine Zwischentabelle.") << medium
                                         << QStringLiteral("Eine Tabelle.");
        QTest::newRow("join table kept at easy") << QStringLiteral("Eine Zwischentabelle.") << easy
                                                 << QStringLiteral("Eine Zwischentabelle.");
        // "Übung" does not begin with an ASCII letter and is not taken for the table's name: only
        // the word itself is shortened, and article and name stay.
        QTest::newRow("ASCII word after join table") << QStringLiteral("die Zwischentabelle Übung verbindet")
                                                     << medium << QStringLiteral("die Tabelle Übung verbindet");
        // The whole sentence goes up to its full stop, along with the blank after it, while the
        // line break before it stays. The next row has the same phrase in mid-line, where nothing
        // is removed.
        QTest::newRow("lifelines at a line start")
            << QStringLiteral("Titel.\nBeim Login gibt es die Lebenslinien A, B und C. Dann los.") << medium
            << QStringLiteral("Titel.\nDann los.");
        QTest::newRow("lifelines mid-line stay") << QStringLiteral("Hier gibt es die Lebenslinien A.") << medium
                                                 << QStringLiteral("Hier gibt es die Lebenslinien A.");
        QTest::newRow("class list sentence") << QStringLiteral("Es gibt die Klassen Kunde und Konto. Ein Kunde.")
                                             << medium << QStringLiteral("Ein Kunde.");
        QTest::newRow("stereotype") << QStringLiteral("Antwort «return» Wert") << medium
                                    << QStringLiteral("Antwort Wert");
    }
    void scrubAndTidy()
    {
        QFETCH(QString, text);
        QFETCH(InstructorDifficulty, difficulty);
        QFETCH(QString, expected);
        QCOMPARE(scrubDiagramParenHints(text, difficulty), expected);
    }

    void tidy()
    {
        // Blanks before the comma and the full stop go, double blanks shrink to one, four line
        // breaks become two, and the end is trimmed.
        QCOMPARE(tidyDiagramPrompt(QStringLiteral("Kunde  ,  Konto .\n\n\n\nEnde  ")),
                 QStringLiteral("Kunde, Konto.\n\nEnde"));
        // Blanks and tabs before a line break go too. After the semicolon no blank is added:
        // tidying only takes away.
        QCOMPARE(tidyDiagramPrompt(QStringLiteral("a \t\nb ;c")), QStringLiteral("a\nb;c"));
        QCOMPARE(tidyDiagramPrompt(QString()), QString());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestDiagramExerciseBase)
#include "tst_diagram_exercise_base.moc"
