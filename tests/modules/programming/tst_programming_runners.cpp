/*
 * Runs learner-like sources against the rules of many catalog tasks and pins down the joined
 * message each one gets, with "" meaning that no rule objects. Further tests take the stored
 * solutions and put edge inputs into a copied task, to check the computed answers, their language
 * and their number format. Most rows come in contrasting pairs, where a small change in the source
 * flips the verdict. Such neighbours should be read and changed together.
 */
#include "support/test_main.h"
#include "modules/programming/data/programming_catalog.h"
#include "modules/programming/services/checker_support.h"
#include "modules/programming/services/programming_checker.h"

#include <QTest>

namespace {

// Passes the source as C# even where it is written in PHP, Java or plain keywords, so these rules
// have to cope with the notation itself and not rely on the chosen language.
QList<UnitTestResult> check(const QString &id, const QString &source)
{
    const ProgrammingTask *task = ProgrammingCatalog::byId(id);
    Q_ASSERT(task);
    return ProgrammingChecker::runCodeTests(CodeLanguage::csharp, source, *task);
}

// The joined messages of a judged source, or "" when its rules were satisfied.
QString messages(const QString &id, const QString &source)
{
    const auto results = check(id, source);
    return results.isEmpty() ? QStringLiteral("<none>") : results.first().message.value_or(QString());
}

} // namespace

class TestProgrammingRunners : public QObject {
    Q_OBJECT

private slots:
    // One row per rule detail that a learner's wording can trip: case, comments, the PHP "$",
    // size rules after their removals, and rules that must stay silent.
    void rulesOnLearnerSources_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("port: strict < 1024 accepted")
            << "fisi_medium_well_known_port" << "return port >= 0 && port < 1024;" << "";
        // For whole numbers < 256 means the same as <= 255, but this rule wants the bound 255
        // itself, unlike the port rule above.
        QTest::newRow("octet: strict < 256 not accepted")
            << "fisi_easy_octet_valid" << "return wert >= 0 && wert < 256;"
            << "Bereichsprüfung 0–255 fehlt (z.\u202FB. wert >= 0 && wert <= 255).";
        QTest::newRow("octet: range only in a comment")
            << "fisi_easy_octet_valid" << "// wert >= 0 && wert <= 255\nreturn true;"
            << "Bereichsprüfung 0–255 fehlt (z.\u202FB. wert >= 0 && wert <= 255).";
        // Keywords count in any case, and MOD with a single = is accepted in place of % and ==.
        QTest::newRow("leap year: MOD and TRUE in capitals")
            << "ae_easy_leap_year" << "IF jahr MOD 400 = 0 THEN RETURN TRUE\nIF jahr MOD 100 = 0 THEN RETURN FALSE\nRETURN jahr MOD 4 = 0"
            << "";
        QTest::newRow("leap year: one combined condition")
            << "fisi_easy_leap_year" << "return (jahr % 4 == 0 && jahr % 100 != 0) || jahr % 400 == 0;" << "";
        // The joined "FizzBuzz" does not count for the two words, although it contains both.
        QTest::newRow("fizzbuzz: words in one literal")
            << "fisi_easy_fizzbuzz" << "if (z % 3 == 0 && z % 5 == 0) return \"FizzBuzz\";"
            << "Texte „Fizz“ und „Buzz“ müssen vorkommen.";
        // Literals are compared with their case, while keywords such as TRUE are accepted in
        // capitals.
        QTest::newRow("fizzbuzz: literal case matters")
            << "fisi_easy_fizzbuzz" << "if (z % 3 == 0) return \"fizz\"; if (z % 5 == 0) return \"buzz\";"
            << "Texte „Fizz“ und „Buzz“ müssen vorkommen.";
        // The size rule lets short sources through if they use a square root; the next row has
        // none and is refused.
        QTest::newRow("perfect square: short but with sqrt")
            << "fisi_easy_perfect_square" << "return Math.Sqrt(z) % 1 == 0 ? true : false;" << "";
        // Without "true" the text "for (k*k)" has 9 characters left, which is too few, against the
        // 13 of the next row.
        QTest::newRow("perfect square: short without sqrt")
            << "fisi_easy_perfect_square" << "for (k*k) true" << "Implementierung fehlt noch.";
        // "bool" is removed before "boolean", which leaves "ean" and so 13 characters.
        QTest::newRow("perfect square: removal order")
            << "fisi_easy_perfect_square" << "boolean for (k*k) true" << "";
        // Guard, loop, division and comparison are present, so the call of Average() is the single
        // objection.
        QTest::newRow("db average: library average")
            << "fisi_hard_db_average"
            << "if (pegel.Length == 0) return false; foreach (var p in pegel) {} return pegel.Average() / n > grenzwert ? true : false;"
            << "Durchschnitt selbst berechnen (Summe / Anzahl), kein fertiges Average().";
        QTest::newRow("usable hosts: no special cases")
            << "fisi_medium_usable_hosts" << "return (long)Math.Pow(2, 32 - p) - 2;"
            << "Sonderfälle für /31 und /32 fehlen (Point-to-Point bzw. Host-Route).";
        // The divisor may carry the PHP "$": % $b has to be recognised like % b.
        QTest::newRow("gcd: PHP variable divisor")
            << "ae_medium_gcd" << "while ($b != 0) { $r = $a % $b; $a = $b; $b = $r; } return $a;" << "";
        QTest::newRow("vowels: upper-case list")
            << "ae_medium_vowel_count" << "foreach (char c in t) if (\"AEIOU\".Contains(c)) n++;" << "";
        QTest::newRow("array sum: library sum without loop")
            << "ae_easy_array_sum" << "return zahlen.Sum();" << "Schleife über das Array fehlt.";
        // The method calling itself stands in for the missing loop.
        QTest::newRow("fibonacci: recursion without loop")
            << "ae_easy_fibonacci"
            << "int[] fibonacciBis(int n) { if (n < 1) return new int[0]; int[] folge = fibonacciBis(n - 1); a = 0; b = 1; c = a + b; return folge; }"
            << "";
        // With two loops and a swap in the source, the extra Array.Sort draws no message. The next
        // row has one loop, and there both the loop and the library sort are reported.
        QTest::newRow("bubble: library sort, two loops")
            << "ae_easy_bubble_sort" << "for (;;) {} while (x) {} if (a[i] > a[i + 1]) { temp = 1; } Array.Sort(a);" << "";
        QTest::newRow("bubble: library sort, one loop")
            << "ae_easy_bubble_sort" << "for (;;) { if (a[i] > a[i + 1]) { temp = 1; } } Array.Sort(a);"
            << "Bubble Sort braucht zwei Schleifen (äußere Durchläufe + innere Vergleiche). "
               "Bitte Bubble Sort selbst implementieren (kein fertiges sort()).";
        QTest::newRow("insertion: library sort, one loop")
            << "ae_medium_insertion_sort" << "for (int i = 1; i < n; i++) { key = a[i]; a[j + 1] = a[j]; } Arrays.sort(a);"
            << "Insertion Sort braucht äußere Schleife und innere Verschiebe-Schleife (for + while bzw. zwei Schleifen). "
               "Bitte Insertion Sort selbst implementieren (kein fertiges sort()).";
        // Add occurs as the declared helper and as treffer.Add on the list. Neither is a call of
        // the helper itself, so the rule still asks for one.
        QTest::newRow("words: the given add alone is no call")
            << "fisi_easy_words_start_with"
            << "static void Add(string wort) { treffer.Add(wort); }\nforeach (string w in woerter) { if (w.StartsWith(b)) { treffer.Add(w); } }"
            << "Aufruf von add fehlt – Treffer mit add(wort) dem Array hinzufügen.";
        // Looser than the row above: here the declaration of Add is enough, even though the loops
        // never call it.
        QTest::newRow("king: the helper declaration satisfies the add rule")
            << "fisi_hard_king_cells"
            << "static void Add(int zellennummer) { geoeffnet.Add(zellennummer); }\n"
               "for (int d = 1; d <= n; d++) for (int z = 1; z <= n; z++) if (z % d == 0) tueren[z - 1] = !tueren[z - 1];"
            << "";
        // Loops, remainder and toggle are all found, but what is left after the removals is too
        // short to count as an implementation.
        QTest::newRow("king: too short after the removals")
            << "fisi_hard_king_cells" << "for (;;) for (;;) if (z % d == 0) add(!tueren);" << "Implementierung fehlt noch.";
        // Split, reverse and join are all there, but their result is thrown away and the parameter
        // is returned unchanged.
        QTest::newRow("reverse: unchanged parameter after a split")
            << "ae_easy_reverse_words" << "var w = satz.Split(' '); Array.Reverse(w); string.Join(\" \", w); return satz;"
            << "Starter-Rückgabe reicht nicht – Wörter wirklich umdrehen.";
        // The loop finds both values, yet r.Max() on the array is still refused. Variables named
        // min and max are fine.
        QTest::newRow("ram: library max")
            << "fisi_medium_ram_minmax"
            << "foreach (int w in r) { if (w < min) min = w; if (w > max) max = w; } return \"Min: \" + min + \" %\" + \"Max: \" + r.Max() + \" %\";"
            << "Bitte Min/Max selbst in einer Schleife bestimmen (keine fertige Min-/Max-/Sort-Funktion über das Array).";
        // One declaration and one call of Change are enough to satisfy the rule about its use.
        QTest::newRow("email: the declared Change and one call")
            << "fisi_medium_email"
            << "static string Change(string z) { return z; } string e = Change(v.Substring(0, 1)) + \".\"; "
               "foreach (char c in n) e += c; return e + \"@\" + f + \".abc\";"
            << "";
        // Calls of Change do not replace the loop here, unlike the recursion accepted for
        // fibonacci.
        QTest::newRow("email: recursion instead of a loop")
            << "fisi_medium_email"
            << "Change(a); Change(b); return v.Substring(0, 1) + \".\" + n + \"@\" + f + \".abc\";"
            << "Schleife über Name bzw. Firmenname fehlt (Zeichen für Zeichen).";
        // Comparing the whole text with the word is no check of word boundaries.
        QTest::newRow("word count: indexOf without word boundaries")
            << "ae_medium_word_count" << "while ((p = text.IndexOf(wort, p)) >= 0) { if (text == wort) anzahl++; }"
            << "Bei indexOf/contains: Wortgrenzen prüfen (sonst zählt „Leid“ in „Leider“ mit).";
        // Ends in "return 0; }", like a starter nobody has filled in, and so gets the second
        // message. In the next row the class adds another closing brace, the source ends
        // differently and just the missing factors are reported.
        QTest::newRow("check digit: bare function ending in return 0")
            << "ae_medium_check_digit" << "function f() { for (;;) s += z * 2 % 10; return 0; }"
            << "Faktoren 2, 1, 3 (zyklisch) fehlen. Implementierung fehlt noch.";
        QTest::newRow("check digit: method in a class ending in return 0")
            << "ae_medium_check_digit" << "class A { int f() { for (;;) s += z * 2 % 10; return 0; } }"
            << "Faktoren 2, 1, 3 (zyklisch) fehlen.";
        // Leap year, month lengths and the remainder by 7 are present, so the date library is what
        // the message is about.
        QTest::newRow("weekday: date library")
            << "ae_medium_weekday"
            << "for (;;) { if (j % 4 == 0) t += 366; } int[] l = { 31, 28 }; return DateTime.Now.DayOfWeek % 7 == 0 ? \"Montag\" : \"\";"
            << "Bitte ohne fertige Datums-Bibliothek lösen (kein DateTime / Calendar / strtotime).";
        QTest::newRow("tree: recursion without a loop")
            << "ae_medium_binary_tree_search"
            << "int sucheSchritte(Knoten k, int z) { if (k == null) return -1; if (z < k.wert) return sucheSchritte(k.links, z) + 1; "
               "schritte++; return sucheSchritte(k.rechts, z); }"
            << "";
        // reportFault stands inside the loop alone. A critical run still open when the list ends
        // would go unreported, which is what the message asks for.
        QTest::newRow("production: one German report call")
            << "ae_hard_production_monitor"
            << "foreach (var m in w) { if (m.GetTemperatur() >= 80 || m.GetVibration() >= 7.5) kritisch++; "
               "else { if (kritisch >= 3) reportFault(id); else MeldeWarnung(id); } }"
            << "Auswertung am Listenende prüfen: offene kritische Folge nach der Schleife noch melden.";
        QTest::newRow("backup: PHP comparison with the server limit")
            << "ae_hard_backup_distribution"
            << "for ($i = 0; $i < count($backupListe); $i++) { if ($belegt > $maxSpeicherGB || $a >= $maxAuftraege) "
               "{ $server = $server + 1; } if ($server <= $maxServer) { $backupListe[$i][1] = $server; } }"
            << "";
        // Differs from the row above in a single character: < instead of <= before $maxServer,
        // which would leave the last server unused.
        QTest::newRow("backup: strict < before maxServer")
            << "ae_hard_backup_distribution"
            << "for ($i = 0; $i < count($backupListe); $i++) { if ($belegt > $maxSpeicherGB || $a >= $maxAuftraege) "
               "{ $server = $server + 1; } if ($server < $maxServer) { $backupListe[$i][1] = $server; } }"
            << "Vergleich mit maxServer fehlt.";
        // English method names in C# capitals have to satisfy the same rules as the German ones.
        QTest::newRow("licences: English report names")
            << "ae_hard_licenses"
            << "for (int i = 0; i < l.GetCount(); i++) { var x = l.GetLicense(i); if (!x.IsActive()) { x.Lock(); ReportLockedLicense(x); } "
               "else if (x.GetDaysRemaining() < 15) { x.Extend(365); CreateExtensionOrder(x); } }"
            << "";
    }
    void rulesOnLearnerSources()
    {
        QFETCH(QString, id);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QCOMPARE(messages(id, source), expected);
    }

    void referencesAtTheirEdges()
    {
        ProgrammingTask palindrome = *ProgrammingCatalog::byId(QStringLiteral("ae_easy_palindrome"));
        // Upper and lower case are equal, but ä stays a letter of its own. Spelling it out as ae
        // would break the first case, as "aebae" reversed is "eabea". "?!" has no letters left,
        // and an empty text counts as a palindrome.
        palindrome.unitTests = {{QStringLiteral("umlaut kept"), QStringLiteral("Äbä"), true},
                                {QStringLiteral("umlaut is no a"), QStringLiteral("Abä"), false},
                                {QStringLiteral("only punctuation"), QStringLiteral("?!"), true}};
        const auto solution = *ProgrammingSolutions::code(palindrome.id, CodeLanguage::java);
        QVERIFY(ProgrammingChecker::allPassed(ProgrammingChecker::runCodeTests(CodeLanguage::java, solution, palindrome)));

        ProgrammingTask king = *ProgrammingCatalog::byId(QStringLiteral("fisi_hard_king_cells"));
        // A cell stays open if it is toggled an odd number of times: 9 has the divisors 1, 3 and
        // 9, while 10 has four and ends closed. Zero cells give an empty text, not an error.
        king.unitTests = {{QStringLiteral("none"), 0, QString()}, {QStringLiteral("ten"), 10, QStringLiteral("1,4,9")}};
        const auto kingSolution = *ProgrammingSolutions::code(king.id, CodeLanguage::csharp);
        QVERIFY(ProgrammingChecker::allPassed(ProgrammingChecker::runCodeTests(CodeLanguage::csharp, kingSolution, king)));
    }

    void weekdayAnswersInTheExpectedLanguage_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::newRow("German") << "Samstag";
        QTest::newRow("English") << "Saturday";
        QTest::newRow("Spanish") << "Sábado";
    }
    void weekdayAnswersInTheExpectedLanguage()
    {
        QFETCH(QString, expected);
        ProgrammingTask task = *ProgrammingCatalog::byId(QStringLiteral("ae_medium_weekday"));
        // Task and submitted solution are the same in each row. Only the expected text changes, so
        // the language of the answer has to be taken from there.
        task.unitTests = {{QStringLiteral("1.1.2000"), QVariantList{1, 1, 2000}, expected}};
        const auto results = ProgrammingChecker::runCodeTests(
            CodeLanguage::java, *ProgrammingSolutions::code(task.id, CodeLanguage::java), task);
        QCOMPARE(results.first().actual.toString(), expected);
        QVERIFY(results.first().passed);
    }

    void wattNumbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 150.0 << "150";
        QTest::newRow("one decimal") << 102.5 << "102.5";
        QTest::newRow("two decimals") << 100.25 << "100.25";
        // At most two decimals are kept and trailing zeros dropped: 100.004 becomes 100.00 and
        // then "100".
        QTest::newRow("rounds to whole") << 100.004 << "100";
    }
    void wattNumbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(CheckerSupport::formatWattNumber(value), text);
    }

    void ramReportFollowsTheLearnersLanguage()
    {
        // Labels and variable names are Spanish, while the catalog task expects the German report.
        const QString spanish = QStringLiteral(
            "int minimo = r[0]; int maximo = r[0]; foreach (int w in r) { if (w < minimo) minimo = w; if (w > maximo) maximo = w; }\n"
            "return \"Mín: \" + minimo + \" %\\n\" + \"Máx: \" + maximo + \" %\";");
        const auto results = check(QStringLiteral("fisi_medium_ram_minmax"), spanish);
        QVERIFY(ProgrammingChecker::allPassed(results));
        // The computed report takes its labels from the learner's literals, accents included, so
        // the learner sees the wording of their own code.
        QCOMPARE(results.first().actual.toString(), QStringLiteral("Mín: 18 %\nMáx: 91 %"));
        // The expected text is left in German. The result passes although the two strings differ,
        // so the comparison has to see past the labels.
        QCOMPARE(results.first().test.expected.toString(), QStringLiteral("Min: 18 %\nMax: 91 %"));

        // A blank instead of the line break still matches.
        ProgrammingTask task = *ProgrammingCatalog::byId(QStringLiteral("fisi_medium_ram_minmax"));
        // The input "unbekannt" has no readings, and the report then shows 0 % for both values.
        task.unitTests = {{QStringLiteral("x"), QStringLiteral("unbekannt"), QStringLiteral("Min: 0 % Max: 0 %")}};
        QVERIFY(ProgrammingChecker::allPassed(ProgrammingChecker::runCodeTests(CodeLanguage::php, spanish, task)));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestProgrammingRunners)
#include "tst_programming_runners.moc"
