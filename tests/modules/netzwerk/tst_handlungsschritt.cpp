/*
 * Checks the tasks made of several weighted parts: how they are generated, stored as JSON, solved
 * and scored. Most tests fill the global QuizQuestionBank first, because the knowledge parts draw
 * their questions from it, and cleanup() empties it again. Generated questions go through the JSON
 * writer and reader, or through expectedAnswers and check, and must come back equal or earn full
 * points. Calculated values are compared with fixed references, while the scaling, number, subnet
 * and text tests work on small hand-made parts.
 */
#include "support/test_main.h"
#include "modules/netzwerk/models/handlungsschritt_models.h"
#include "services/quiz_question_bank.h"
#include "utils/json_util.h"
#include "utils/seeded_random.h"

#include <QTest>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// The answer at index 0 is the right one, and its text is the id followed by -0. knowledgeParts()
// relies on that ending to find the right option again after shuffling.
QuestionPtr question(const QString &id, const QString &category, int answers = 3)
{
    auto q = std::make_shared<Question>();
    q->id = id;
    q->kategorie = category;
    q->frage = QStringLiteral("Frage ") + id;
    q->pruefung = QStringLiteral("Teil 1");
    for (int i = 0; i < answers; ++i)
        q->antworten.append(Answer{QStringLiteral("%1-%2").arg(id).arg(i), i == 0});
    return q;
}

// Enough questions for every template's knowledge parts.
void fillCatalogue()
{
    QList<QuestionPtr> pool;
    // Six categories with four questions each give 24 questions with ids such as Hardware-0.
    for (const char *category : {"Hardware", "Netzwerktechnik", "Grundlagen", "BWL", "Programmierung", "Firewall"}) {
        for (int i = 0; i < 4; ++i)
            pool.append(question(QStringLiteral("%1-%2").arg(QString::fromLatin1(category)).arg(i), QString::fromLatin1(category)));
    }
    // The bank is shared by the whole program, so what is set here stays until cleanup() resets
    // it.
    QuizQuestionBank::setQuestions(pool);
}

QList<int> weights(const QList<HsPart> &parts)
{
    QList<int> out;
    for (const HsPart &p : parts)
        out.append(p.weight);
    return out;
}

// Passes on the parser's optional, so callers can hand it straight to the fromJson functions or
// dereference it for text known to be valid.
std::optional<ordered_json> parsed(const char *text)
{
    return json::parse(QByteArray(text));
}

// The pointer refers to an element of q.parts, so it is good only while the question exists and
// its parts are unchanged. A code that does not occur gives nullptr.
const HsPart *partOf(const HandlungsschrittQuestion &q, const char *code)
{
    for (const HsPart &p : q.parts) {
        if (p.code == QLatin1String(code))
            return &p;
    }
    return nullptr;
}

} // namespace

// Action-step tasks: their JSON, the generator's templates, weights and references, and the
// part-by-part checker.
class TestHandlungsschritt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot after each test function, including one that failed, so no test sees
    // questions left by another.
    void cleanup() { QuizQuestionBank::resetForTests(); }

    // What the writer makes, the reader reads back equal, and writes again byte for byte.
    void jsonRoundTrips()
    {
        fillCatalogue();
        for (HsTemplate t : HsTemplateX::all()) {
            SeededRandom random(int(t) + 3);
            HandlungsschrittQuestion q = HandlungsschrittGenerator::generate(random, 25, t);
            // Removing the context block of one template brings the case of an absent optional
            // into the round trip.
            if (t == HsTemplate::rechtWirtschaft)
                q.contextBlock.reset();
            const QByteArray text = json::dumpCompact(q.toJson());
            const std::optional<HandlungsschrittQuestion> read = HandlungsschrittQuestion::tryFromJson(json::parse(text));
            QVERIFY(read);
            QCOMPARE(*read, q);
            // Equal objects alone would not show a changed key order or number format; comparing
            // the text does.
            QCOMPARE(json::dumpCompact(read->toJson()), text);
        }
        SeededRandom random(1);
        const HandlungsschrittQuestion medien = HandlungsschrittGenerator::generate(random, 25, HsTemplate::medienTechnik);
        const QByteArray text = json::dumpCompact(medien.toJson());
        // Fixes the first keys and their order, as well as the point in whole numbers: a rate of
        // 166 is stored as 166.0.
        QVERIFY(text.startsWith("{\"kind\":\"handlungsschritt\",\"title\":\"Medien & Technik\",\"firm\":"));
        QVERIFY2(text.contains(QByteArray(QByteArray("\"expectedNumber\":") + QByteArray::number(*medien.parts.at(1).expectedNumber, 'f', 1))),
                 text.constData());
    }

    void jsonReading()
    {
        // A task needs at least one object in its parts. The inputs are an empty list, a text in
        // place of a list, a list without objects, no parts at all and a root that is not an
        // object.
        for (const char *noTask : {R"({"parts": []})", R"({"parts": "x"})", R"({"parts": [1, "a"]})", R"({"firm": "F"})", "[1]"})
            QVERIFY2(!HandlungsschrittQuestion::tryFromJson(parsed(noTask)), noTask);
        QVERIFY(!HandlungsschrittQuestion::tryFromJson(std::nullopt));

        // The 1 in parts is skipped, which leaves one part with defaults for whatever it lacks.
        // The template name has a capital L and is therefore unknown, so it falls back to
        // medienTechnik instead of rejecting the task.
        const auto one = HandlungsschrittQuestion::tryFromJson(parsed(R"({"template": "LoesungProg", "parts": [1, {"prompt": "P"}]})"));
        QVERIFY(one);
        QCOMPARE(one->parts.size(), qsizetype(1));
        QCOMPARE(one->parts.first().code, QStringLiteral("a"));
        QCOMPARE(one->parts.first().prompt, QStringLiteral("P"));
        QCOMPARE(one->parts.first().kind, HsPartKind::choice);
        QCOMPARE(one->parts.first().weight, 1);
        QVERIFY(one->parts.first().options.isEmpty());
        QCOMPARE(one->templ, HsTemplate::medienTechnik);
        QVERIFY(!one->contextBlock);
        QCOMPARE(one->firm, QString());

        // Reading is lenient about types: the number 7 becomes text, 4.9 is cut to 4, and 62.0 is
        // taken as a whole number. The unknown kind falls back to choice, the option that is no
        // object is dropped, and an option without an id keeps an empty one.
        const HsPart p = HsPart::fromJson(*parsed(
            R"({"code": 7, "kind": "subnetz", "weight": 4.9, "expectedUsable": 62.0, "expectedNumber": 270,
                "options": [{"id": "a", "text": 5}, 3, {"text": "ohne id"}], "expectedChoiceId": "a"})"));
        QCOMPARE(p.code, QStringLiteral("7"));
        QCOMPARE(p.kind, HsPartKind::choice);
        QCOMPARE(p.weight, 4);
        QCOMPARE(p.expectedUsable, qint64(62));
        QCOMPARE(p.expectedNumber, 270.0);
        QCOMPARE(p.options, (QList<HsChoiceOption>{{QStringLiteral("a"), QStringLiteral("5")}, {QString(), QStringLiteral("ohne id")}}));

        // Template names are matched exactly, including case, and an unknown or absent name gives
        // no value.
        QCOMPARE(HsTemplateX::tryParse(QStringLiteral("loesungProg")), HsTemplate::loesungProg);
        QVERIFY(!HsTemplateX::tryParse(QStringLiteral("LoesungProg")));
        QVERIFY(!HsTemplateX::tryParse(QString()));
        QVERIFY(!HsTemplateX::tryParse(std::nullopt));

        // A number stored in JSON is turned into the text a learner would have typed.
        QCOMPARE(HsPartAnswer::fromJson(parsed(R"({"usable": 62})")).usable, QStringLiteral("62"));
        QCOMPARE(HsPartAnswer::fromJson(std::nullopt), HsPartAnswer());
        HsPartAnswer a;
        QCOMPARE(json::dumpCompact(a.toJson()), QByteArray("{}"));
        a.choiceId = QStringLiteral("c");
        a.mask = QStringLiteral("255.0.0.0");
        // Fields that are not set are left out, and the order is fixed: mask comes before choiceId
        // although it was assigned later.
        QCOMPARE(json::dumpCompact(a.toJson()), QByteArray(R"({"mask":"255.0.0.0","choiceId":"c"})"));
        QCOMPARE(a.plainText(), QStringLiteral("{mask: 255.0.0.0, choiceId: c}"));
    }

    void scaling_data()
    {
        // The rows agree with this scheme: each part gets its share of the target rounded down,
        // but at least 1, and the points left over go one each to the parts from the heaviest
        // down, earlier ones first on a tie. For 5, 5, 6, 4, 4 and a target of 9 the shares are 1,
        // 1, 2, 1, 1, which is 6; the other 3 go to the third, first and second part, giving 2, 2,
        // 3, 1, 1.
        QTest::addColumn<QList<int>>("raw");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("scaled");
        QTest::newRow("media 9") << QList<int>{5, 5, 6, 4, 4} << 9 << QList<int>{2, 2, 3, 1, 1};
        QTest::newRow("media 25") << QList<int>{5, 5, 6, 4, 4} << 25 << QList<int>{5, 5, 7, 4, 4};
        QTest::newRow("media 40") << QList<int>{5, 5, 6, 4, 4} << 40 << QList<int>{9, 8, 11, 6, 6};
        QTest::newRow("network 9") << QList<int>{8, 4, 4, 4, 4} << 9 << QList<int>{4, 2, 1, 1, 1};
        QTest::newRow("network 40") << QList<int>{8, 4, 4, 4, 4} << 40 << QList<int>{14, 7, 7, 6, 6};
        QTest::newRow("law 9") << QList<int>{5, 5, 5, 5, 5} << 9 << QList<int>{2, 2, 2, 2, 1};
        QTest::newRow("solution 40") << QList<int>{5, 4, 4, 4, 4, 4} << 40 << QList<int>{9, 7, 6, 6, 6, 6};
        // With more parts than points the minimum of 1 wins, and the sum stays above the target.
        QTest::newRow("too many parts stops") << QList<int>{1, 1, 1} << 2 << QList<int>{1, 1, 1};
        QTest::newRow("raw clamped") << QList<int>{0, 500} << 10 << QList<int>{1, 9};
    }
    void scaling()
    {
        QFETCH(QList<int>, raw);
        QFETCH(int, target);
        QFETCH(QList<int>, scaled);
        QList<HsPart> parts;
        for (int w : raw) {
            HsPart p;
            p.weight = w;
            parts.append(p);
        }
        QCOMPARE(weights(HandlungsschrittGenerator::scaleWeights(parts, target)), scaled);
    }

    // The targets are clamped; the weights of every template sum to the clamped target.
    void targetsAndTemplates()
    {
        fillCatalogue();
        // Each pair holds the requested target and the expected sum: 5 is raised to 9, 25 stays
        // and 100 is lowered to 40.
        for (const auto &[target, total] : {std::pair{5, 9}, std::pair{25, 25}, std::pair{100, 40}}) {
            for (HsTemplate t : HsTemplateX::all()) {
                SeededRandom random(target);
                QCOMPARE(HandlungsschrittGenerator::generate(random, target, t).totalWeight(), total);
            }
        }
        // A given template skips the draw of one, so the same seed gives other parts.
        int differ = 0;
        // The firm has to agree in both runs, which shows that it is drawn before the template;
        // the draws after that are shifted by one.
        for (int seed = 0; seed < 20; ++seed) {
            SeededRandom drawn(seed);
            const HandlungsschrittQuestion free = HandlungsschrittGenerator::generate(drawn, 25, std::nullopt);
            SeededRandom given(seed);
            const HandlungsschrittQuestion fixed = HandlungsschrittGenerator::generate(given, 25, free.templ);
            QCOMPARE(fixed.firm, free.firm);
            QCOMPARE(fixed.templ, free.templ);
            differ += fixed.parts != free.parts ? 1 : 0;
        }
        // Shifted draws can still give the same parts by chance, so 15 of 20 differing seeds are
        // enough.
        QVERIFY2(differ >= 15, qPrintable(QString::number(differ)));
    }

    // The reference values of the calculations, wherever the draws give their inputs.
    void calculationReferences()
    {
        // given is a piece of the context text that identifies the drawn inputs, and code names
        // the part whose result is compared. seen records whether such a task ever came up.
        struct Reference {
            HsTemplate templ;
            const char *given;
            const char *code;
            double expected;
            bool seen = false;
        };
        // Some references by hand: 60 W for 8 h is 0.48 kWh, times 0.28 is 0.1344, rounded to
        // 0.13. 120 Mbit at 50 Mbit/s take 2.4 s. 1920 × 1080 pixels of 4 bytes are 8294400 bytes,
        // which is 7.91 when divided by 1024 twice. Four devices at 200 Mbit/s over 72 h give
        // 25.92 × 10^12 bytes, or 23.57 when divided by 1024 four times.
        QList<Reference> refs{{HsTemplate::medienTechnik, "max.: 13,0 W", "a", 270.8},
                              {HsTemplate::medienTechnik, "max.: 18,0 W", "a", 375.0},
                              {HsTemplate::medienTechnik, "max.: 24,0 W", "a", 500.0},
                              {HsTemplate::medienTechnik, "1280×720 @ 25 fps", "b", 166.0},
                              {HsTemplate::medienTechnik, "2560×1440 @ 30 fps", "b", 796.0},
                              {HsTemplate::medienTechnik, "4 Geräte, 72 h, je 200,0 Mbit/s", "c", 23.57},
                              {HsTemplate::loesungProg, "1920×1080 Pixel, 32 Bit", "a", 7.91},
                              {HsTemplate::loesungProg, "120,0 Mbit bei 50,0 Mbit/s", "b", 2.4},
                              {HsTemplate::loesungProg, "60,0 W, 8,0 h/Tag, 0,28 €/kWh", "c", 0.13}};
        for (int seed = 0; seed < 400; ++seed) {
            for (HsTemplate t : {HsTemplate::medienTechnik, HsTemplate::loesungProg}) {
                SeededRandom random(seed);
                const HandlungsschrittQuestion q = HandlungsschrittGenerator::generate(random, 25, t);
                for (Reference &r : refs) {
                    // A reference is passed over unless its template and its inputs both fit this
                    // question.
                    if (r.templ != t || !q.contextBlock->contains(QString::fromUtf8(r.given)))
                        continue;
                    QCOMPARE(*partOf(q, r.code)->expectedNumber, r.expected);
                    r.seen = true;
                }
            }
        }
        // Without this check, a reference whose inputs never come up would go untested and the
        // test would still pass.
        for (const Reference &r : refs)
            QVERIFY2(r.seen, r.given);
    }

    void subnetTasks()
    {
        for (int seed = 0; seed < 200; ++seed) {
            SeededRandom random(seed);
            const HandlungsschrittQuestion q = HandlungsschrittGenerator::generate(random, 25, HsTemplate::netzwerkDiagnose);
            const HsPart &a = q.parts.first();
            QCOMPARE(a.kind, HsPartKind::subnet);
            // The address is written with a blank before the slash, so splitting there gives the
            // address and the prefix length. With /26 the block has 1 << 6 = 64 addresses, of
            // which 62 are usable.
            const QStringList cidr = a.ipCidr->split(QStringLiteral(" /"));
            const int prefix = cidr.at(1).toInt();
            const int block = 1 << (32 - prefix);
            // Looking at the last octet alone is enough as long as a block fits into it, that is,
            // for prefixes from /24 on.
            const int host = cidr.at(0).section(u'.', 3).toInt();
            const int network = a.expectedNetwork->section(u'.', 3).toInt();
            QCOMPARE(*a.expectedUsable, qint64(block - 2));
            QCOMPARE(*a.expectedMask, HandlungsschrittGenerator::maskDotted(prefix));
            // A network address has to be a multiple of the block size: 0, 64, 128 or 192 for /26.
            QCOMPARE(network % block, 0);
            // The given host must be neither the network address nor the broadcast. For network 64
            // with a block of 64 that leaves 65 to 126, and the broadcast is 127.
            QVERIFY(host > network && host <= network + block - 2);
            QCOMPARE(a.expectedBroadcast->section(u'.', 3).toInt(), network + block - 1);
            QVERIFY(q.contextBlock->contains(QStringLiteral("• Vorgegebene Adresse: ") + *a.ipCidr));
        }
        QCOMPARE(HandlungsschrittGenerator::maskDotted(26), QStringLiteral("255.255.255.192"));
        // Prefix 0 is an edge case of its own, because shifting a 32-bit value by 32 is undefined
        // in C++.
        QCOMPARE(HandlungsschrittGenerator::maskDotted(0), QStringLiteral("0.0.0.0"));
    }

    // Knowledge parts from the catalogue: the shuffled options keep the right answer's letter;
    // too few questions leave placeholders with the following letters, and none draw nothing.
    void knowledgeParts()
    {
        // Two questions cannot fill the four knowledge parts, so two placeholders must appear. One
        // question has four answers, so the number of options varies too.
        QuizQuestionBank::setQuestions({question(QStringLiteral("n1"), QStringLiteral("Netzwerktechnik")),
                                        question(QStringLiteral("f1"), QStringLiteral("Firewall"), 4)});
        SeededRandom random(4);
        const HandlungsschrittQuestion q = HandlungsschrittGenerator::generate(random, 25, HsTemplate::netzwerkDiagnose);
        QCOMPARE(q.parts.size(), qsizetype(5));
        int fromQuiz = 0;
        // The first part is the subnet calculation and needs no catalogue, so it is left out here.
        for (const HsPart &p : q.parts.mid(1)) {
            QCOMPARE(p.kind, HsPartKind::choice);
            if (!p.quizQuestionId) {
                QCOMPARE(p.prompt, QStringLiteral("Quiz-Fragenpool nicht geladen. Bitte App neu starten."));
                QCOMPARE(p.options, (QList<HsChoiceOption>{{QStringLiteral("a"), QStringLiteral("OK")},
                                                           {QStringLiteral("b"), QStringLiteral("—")}}));
                continue;
            }
            ++fromQuiz;
            const HsChoiceOption *right = nullptr;
            for (const HsChoiceOption &o : p.options) {
                // The options are shuffled, so the right one is found by its text and its letter
                // is then compared with the expected one.
                if (o.text == *p.quizQuestionId + QStringLiteral("-0"))
                    right = &o;
            }
            QVERIFY(right);
            QCOMPARE(*p.expectedChoiceId, right->id);
        }
        QCOMPARE(fromQuiz, 2);
        // Placeholders take up letters as well, so the fifth part is still e.
        QCOMPARE(q.parts.at(4).code, QStringLiteral("e"));

        // From here on the bank is empty, so all parts of the next task are placeholders.
        QuizQuestionBank::resetForTests();
        SeededRandom empty(4);
        const HandlungsschrittQuestion law = HandlungsschrittGenerator::generate(empty, 9, HsTemplate::rechtWirtschaft);
        QCOMPARE(weights(law.parts), (QList<int>{2, 2, 2, 2, 1}));
        for (const HsPart &p : law.parts)
            QVERIFY(!p.quizQuestionId);
        // With the template given and no questions to shuffle, the choice of one of six firms is
        // the single draw made. A source that has made just that draw must therefore continue with
        // the same value.
        QCOMPARE(empty.nextUInt32(), [] {
            SeededRandom firmOnly(4);
            firmOnly.nextInt(6);
            return firmOnly.nextUInt32();
        }());
    }

    void numberTolerance_data()
    {
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("comma") << 270.8 << "270,8" << true;
        // The difference is 0.05. The limit is slightly above that, so binary rounding of such
        // decimals does not turn a fair answer down.
        QTest::newRow("within 0.051, blanks") << 270.8 << " 270.85 " << true;
        QTest::newRow("within 0.051, small amount") << 5.89 << "5,9" << true;
        QTest::newRow("German decimals") << 0.27 << "0,27" << true;
        // In the German form the point groups thousands and the comma starts the decimals: 1.250,5
        // is 1250.5.
        QTest::newRow("German groups") << 1250.5 << "1.250,5" << true;
        // Rounded to a whole number: fair for a large amount only, halves away from zero.
        QTest::newRow("large amount rounded") << 270.8 << "271" << true;
        QTest::newRow("other whole number") << 270.8 << "270" << false;
        QTest::newRow("half rounds up") << 12.5 << "13" << true;
        QTest::newRow("half not down") << 12.5 << "12" << false;
        QTest::newRow("whole in German groups") << 1250.4 << "1.250" << true;
        QTest::newRow("exact whole") << 166.0 << "166" << true;
        // Rounding is accepted only for an answer typed as a whole number; 165.5 has decimals and
        // is 0.5 off.
        QTest::newRow("decimal that rounds the same") << 166.0 << "165.5" << false;
        // Below 10 a whole number is too coarse, so 10 is judged by the narrow tolerance and
        // misses 9.6 by 0.4.
        QTest::newRow("below 10 no rounding") << 9.6 << "10" << false;
        QTest::newRow("cost 0") << 0.13 << "0" << false;
        // Another value that happens to round to the same whole number.
        QTest::newRow("cost 0.4") << 0.13 << "0.4" << false;
        QTest::newRow("0,49 for 0,27") << 0.27 << "0,49" << false;
        QTest::newRow("0,4 for 0,20") << 0.20 << "0,4" << false;
        QTest::newRow("1,92 for 1,83") << 1.83 << "1,92" << false;
        QTest::newRow("5,80 for 5,89") << 5.89 << "5,80" << false;
        // A point before three digits is read as a thousands separator, so this is 1250 and not
        // 1.25.
        QTest::newRow("ambiguous point") << 1.25 << "1.250" << false;
        QTest::newRow("not a number") << 166.0 << "166 Mbit/s" << false;
        QTest::newRow("exponent") << 166.0 << "1.66e2" << false;
        // Empty input is no number and must not pass as 0, even when 0 is expected.
        QTest::newRow("empty") << 0.0 << "" << false;
    }
    void numberTolerance()
    {
        QFETCH(double, expected);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QCOMPARE(HandlungsschrittGenerator::numOk(expected, typed), ok);
    }

    void subnetCheck()
    {
        HsPart p;
        p.kind = HsPartKind::subnet;
        p.expectedMask = QStringLiteral("255.255.255.192");
        p.expectedUsable = 62;
        p.expectedNetwork = QStringLiteral("192.168.7.64");
        p.expectedBroadcast = QStringLiteral("192.168.7.127");
        HsPartAnswer a;
        a.mask = QStringLiteral("255.255.255.192");
        // Blanks around the host count and leading zeros in the octets do not matter: 007.064 is
        // read as 7.64.
        a.usable = QStringLiteral(" 62 ");
        a.network = QStringLiteral("192.168.007.064");
        a.broadcast = QStringLiteral("192.168.7.127");
        QVERIFY(HandlungsschrittGenerator::subnetOk(p, a));
        // All four fields have to be right; a missing one fails the whole part.
        HsPartAnswer noBroadcast = a;
        noBroadcast.broadcast.reset();
        QVERIFY(!HandlungsschrittGenerator::subnetOk(p, noBroadcast));
        // The host count must be typed as a whole number, so 62.0 fails although its value is
        // right.
        HsPartAnswer decimalHosts = a;
        decimalHosts.usable = QStringLiteral("62.0");
        QVERIFY(!HandlungsschrittGenerator::subnetOk(p, decimalHosts));
        // Blanks are removed inside the text too, and leading zeros go from numeric groups. The
        // group x is no number and stays as it is, so bad input is compared instead of causing an
        // error.
        QCOMPARE(HandlungsschrittGenerator::normIp(QStringLiteral(" 192. 168.007.x ")), QStringLiteral("192.168.7.x"));
        QCOMPARE(HandlungsschrittGenerator::normIp(QStringLiteral("FE80::1")), QStringLiteral("fe80::1"));
        QCOMPARE(HandlungsschrittGenerator::normIp(std::nullopt), QString());
    }

    // The model answers pass every part; one wrong part costs its points; a choice without
    // expectation matches no choice.
    void checking()
    {
        fillCatalogue();
        for (HsTemplate t : HsTemplateX::all()) {
            SeededRandom random{int(t)};
            const HandlungsschrittQuestion q = HandlungsschrittGenerator::generate(random, 25, t);
            HsAnswers answers = HandlungsschrittGenerator::expectedAnswers(q);
            HsCheckResult r = HandlungsschrittGenerator::check(q, answers);
            QCOMPARE(r.earned, 25);
            QVERIFY(r.allCorrect());
            // Starts from the right answer for the last part and changes just the choice to z, a
            // letter that is not the expected one, so exactly that part's weight is lost.
            HsPartAnswer wrong = answers.value(q.parts.last().code);
            wrong.choiceId = QStringLiteral("z");
            answers.set(q.parts.last().code, wrong);
            r = HandlungsschrittGenerator::check(q, answers);
            QCOMPARE(r.earned, 25 - q.parts.last().weight);
            QCOMPARE(r.ok(q.parts.last().code), false);
            QVERIFY(!HandlungsschrittGenerator::check(q, {}).allCorrect());
        }
        HandlungsschrittQuestion open;
        HsPart choice;
        open.parts = {choice};
        QVERIFY(HandlungsschrittGenerator::check(open, {}).allCorrect());
    }

    void modelAnswerText()
    {
        HandlungsschrittQuestion q;
        HsPart b;
        b.code = QStringLiteral("b");
        // One decimal is the usual format, with a German comma: 2.4 becomes 2,4 and 166 becomes
        // 166,0. The energy part g below uses two, so 0.2 becomes 0,20.
        b.kind = HsPartKind::calcTransfer;
        b.expectedNumber = 2.4;
        b.expectedUnit = QStringLiteral("s");
        HsPart c;
        c.code = QStringLiteral("c");
        c.kind = HsPartKind::calcRate;
        c.expectedNumber = 166.0;
        c.expectedUnit = QStringLiteral("Mbit/s");
        HsPart d;
        d.code = QStringLiteral("d");
        d.options = {{QStringLiteral("a"), QStringLiteral("Switch")}};
        d.expectedChoiceId = QStringLiteral("a");
        HsPart e;
        e.code = QStringLiteral("e");
        // No option has the id q, so the id itself is printed in place of an option text. Part f
        // has no expectation at all and prints a dash.
        e.expectedChoiceId = QStringLiteral("q");
        HsPart f;
        f.code = QStringLiteral("f");
        // A two-decimal amount keeps both decimals.
        HsPart g;
        g.code = QStringLiteral("g");
        g.kind = HsPartKind::calcEnergy;
        g.expectedNumber = 0.2;
        g.expectedUnit = QString::fromUtf8("€");
        q.parts = {b, c, d, e, f, g};
        QCOMPARE(HandlungsschrittGenerator::formatExpected(q),
                 QString::fromUtf8("b) 2,4 s\nc) 166,0 Mbit/s\nd) Switch\ne) q\nf) —\ng) 0,20 €"));
        // The model answer uses the same number format as the printed text, without the unit.
        QCOMPARE(HandlungsschrittGenerator::expectedAnswers(q).value(QStringLiteral("g")).number, QStringLiteral("0,20"));

        // A learner's answers read as option texts and values; parts left empty are left out.
        HsAnswers given;
        HsPartAnswer typed;
        typed.number = QStringLiteral("2,5");
        given.set(QStringLiteral("b"), typed);
        // An answer object with no field set counts as empty, so part c does not appear in the
        // text at all.
        given.set(QStringLiteral("c"), HsPartAnswer{});
        HsPartAnswer chosen;
        chosen.choiceId = QStringLiteral("a");
        given.set(QStringLiteral("d"), chosen);
        // The unit and the option text come from the question, since the learner's answer holds
        // just the number or the letter. Parts are joined by semicolons on one line here, whereas
        // the model answer uses line breaks.
        QCOMPARE(HandlungsschrittGenerator::formatAnswers(q, given), QStringLiteral("b) 2,5 s; d) Switch"));
        // With nothing answered the result is a dash, not an empty text.
        QCOMPARE(HandlungsschrittGenerator::formatAnswers(q, {}), QString::fromUtf8("—"));
    }
};

VELTARO_TEST_MAIN(TestHandlungsschritt)
#include "tst_handlungsschritt.moc"
