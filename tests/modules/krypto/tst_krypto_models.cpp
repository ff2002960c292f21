/*
 * Checks the Caesar, XOR and TLS exercise generators by comparing their output with results worked
 * out here. The generators draw from a SeededRandom, so a test builds a second one with the same
 * seed, repeats the draws by hand and compares the outcome. Several tests end by comparing the
 * next raw number of both streams, which differs if the generator drew more or less than the
 * replay. The order of draws is therefore part of what is tested, and swapping two draws in a
 * helper breaks the tests even if the odds stay the same. The check tests instead feed fixed
 * answers to a known question and compare the score, the expected text and the wrong positions.
 */
#include "support/test_main.h"
#include "modules/krypto/models/caesar_exercise.h"
#include "modules/krypto/models/tls_exercise.h"
#include "modules/krypto/models/xor_exercise.h"

#include <QTest>

namespace {

// The cipher comes from shiftText itself, so a question built here is only as right as that
// function. caesarShiftText pins it against literal texts.
CaesarQuestion caesar(CaesarAsk ask, const QString &plain, int shift)
{
    return {ask, plain, CaesarExerciseGenerator::shiftText(plain, shift), shift};
}

// Both lists need the same length: the loop runs over a and reads b at the same index.
XorQuestion xorOf(const QList<int> &a, const QList<int> &b)
{
    XorQuestion q{XorAsk::compute, a, b, {}};
    for (qsizetype i = 0; i < a.size(); ++i)
        q.result.append(a.at(i) ^ b.at(i));
    return q;
}

// The first seed whose first draw picks the ask kind.
int seedFor(TlsAskKind kind)
{
    // The loop has no upper bound and ends only for a kind whose number nextInt(10) can return.
    // The generator used for probing is dropped, so a caller starts a new one from the seed and
    // has to spend the kind draw again.
    for (int seed = 0;; ++seed) {
        SeededRandom random(seed);
        if (random.nextInt(10) == int(kind))
            return seed;
    }
}

// Swaps from the back: four entries draw nextInt(4), nextInt(3) and nextInt(2), in that order. The
// list is a copy, but the generator is a reference, so each call moves the caller's stream on.
// Lists with fewer than two entries draw nothing.
QList<TlsMsg> shuffled(QList<TlsMsg> list, SeededRandom &random)
{
    for (qsizetype m = list.size(); m >= 2; --m)
        list.swapItemsAt(m - 1, qsizetype(random.nextInt(m)));
    return list;
}

QStringList names(const QList<TlsMsg> &msgs)
{
    QStringList out;
    for (TlsMsg m : msgs)
        out.append(TlsX::name(m));
    return out;
}

QStringList ids(const TlsQuestion &q)
{
    QStringList out;
    for (const TlsChoice &c : q.choices) {
        // A mismatch returns a list that no expected id list equals, so the comparison in the test
        // fails and prints the reason.
        if (c.id != c.label)
            return {QStringLiteral("id and label differ")};
        out.append(c.id);
    }
    return out;
}

// The seven steps in their right order. expectedChoice uses the indexes: the step after i is i +
// 1, and the ends are 0 and 6. serverKeyExchange is not part of this chain.
const QList<TlsMsg> kClassic{TlsMsg::clientHello,       TlsMsg::serverHello,       TlsMsg::certificate,
                             TlsMsg::serverHelloDone,   TlsMsg::clientKeyExchange, TlsMsg::clientCcsFinished,
                             TlsMsg::serverCcsFinished};

// The question each choice kind must give, drawn by hand from the source after the kind draw.
TlsQuestion expectedChoice(TlsAskKind kind, SeededRandom &r)
{
    using M = TlsMsg;
    TlsQuestion q;
    q.ask = kind;
    q.mode = TlsUiMode::choice;
    QStringList options;
    QString right;
    // Shuffles the whole pool first, then takes its first three entries, then shuffles those
    // together with the answer. A pool of six thus costs five draws and the four options three
    // more. The pool must not hold the answer, or it could be offered twice.
    const auto fromPool = [&](M answer, QList<M> pool) {
        pool = shuffled(pool, r);
        QList<M> o{answer};
        o.append(pool.mid(0, 3));
        options = names(shuffled(o, r));
        right = TlsX::name(answer);
    };
    switch (kind) {
    case TlsAskKind::whoSends: {
        const QList<std::pair<M, QString>> rows{{M::clientHello, "client"},       {M::serverHello, "server"},
                                                {M::certificate, "server"},       {M::serverHelloDone, "server"},
                                                {M::clientKeyExchange, "client"}, {M::clientCcsFinished, "client"},
                                                {M::serverCcsFinished, "server"}, {M::serverKeyExchange, "server"}};
        // The drawn number is an index into rows, so the order of the rows counts as much as their
        // content. The bound has to stay equal to the row count.
        const auto &row = rows.at(r.nextInt(8));
        q.params = {{"msg", TlsX::name(row.first)}};
        // These two options keep a fixed order, so this kind makes no draw after the row.
        options = {"client", "server"};
        right = row.second;
        break;
    }
    case TlsAskKind::whatNext: {
        // Six values for seven steps keep i + 1 inside the chain. The highest draw, 5, asks what
        // follows clientCcsFinished, and the answer is the last step, serverCcsFinished.
        const int i = int(r.nextInt(6));
        q.params = {{"after", TlsX::name(kClassic.at(i))}};
        QList<M> pool;
        for (M m : {M::clientHello, M::serverHello, M::certificate, M::serverKeyExchange, M::serverHelloDone,
                    M::clientKeyExchange, M::clientCcsFinished, M::serverCcsFinished}) {
            // Leaves out the step named in the question and the answer, so six of the eight
            // messages remain. The order of the list above matters, because the shuffle starts
            // from it.
            if (m != kClassic.at(i) && m != kClassic.at(i + 1))
                pool.append(m);
        }
        fromPool(kClassic.at(i + 1), pool);
        break;
    }
    case TlsAskKind::whichFirst: {
        const QList<std::pair<M, M>> pairs{{M::clientHello, M::serverHello},         {M::serverHello, M::certificate},
                                           {M::certificate, M::clientKeyExchange},   {M::clientKeyExchange, M::clientCcsFinished},
                                           {M::clientCcsFinished, M::serverCcsFinished}, {M::serverHelloDone, M::clientKeyExchange},
                                           {M::certificate, M::serverHelloDone}};
        // Each pair holds the earlier message first, so pair.first is the answer whichever way
        // round the two are shown.
        const auto &pair = pairs.at(r.nextInt(7));
        // Drawn after the pair. It only decides which message becomes a and which b.
        const bool straight = r.nextBool();
        const QString a = TlsX::name(straight ? pair.first : pair.second);
        const QString b = TlsX::name(straight ? pair.second : pair.first);
        q.params = {{"a", a}, {"b", b}};
        options = {a, b};
        right = TlsX::name(pair.first);
        break;
    }
    case TlsAskKind::purpose: {
        // The first id in each list is the right one.
        const QList<std::pair<QString, QStringList>> rows{
            {"certificate", {"cert_identity", "cert_encrypt_all", "cert_compress", "cert_dns"}},
            {"clientHello", {"hello_suites", "hello_cert", "hello_finished", "hello_http"}},
            {"clientKeyExchange", {"cke_premaster", "cke_cert", "cke_dns", "cke_finished"}},
            {"clientCcsFinished", {"ccs_crypto_on", "ccs_hello", "ccs_cert", "ccs_arp"}},
            {"serverHello", {"sh_choose", "sh_premaster", "sh_http", "sh_dns"}}};
        const auto &row = rows.at(r.nextInt(5));
        q.params = {{"topic", row.first}};
        options = row.second;
        // The same steps as shuffled(), which takes only TlsMsg lists. It works on the copy in
        // options, so row.second still has the right answer in front afterwards.
        for (qsizetype m = options.size(); m >= 2; --m)
            options.swapItemsAt(m - 1, qsizetype(r.nextInt(m)));
        right = row.second.first();
        break;
    }
    case TlsAskKind::missing: {
        QList<M> chain = kClassic;
        // The draw gives 0 to 4, so the index is 1 to 5 and both ends of the chain stay. A draw of
        // 0 removes serverHello. takeAt also shortens the chain, so the joined text below shows
        // six steps with no mark at the gap.
        const M removed = chain.takeAt(r.nextInt(5) + 1);
        q.params = {{"shown", names(chain).join(" → ")}};
        QList<M> pool{M::serverKeyExchange, M::httpGet, M::dnsQuery, M::arpRequest};
        // Adds the six steps still shown, which makes a pool of ten. The removed step is no longer
        // in the chain and so cannot appear twice among the options.
        pool.append(chain);
        fromPool(removed, pool);
        break;
    }
    case TlsAskKind::intruder: {
        // One full shuffle of four, then the draw for the odd message, then a second shuffle of
        // the options. Only three of the four handshake messages are kept.
        const QList<M> hs = shuffled({M::clientHello, M::serverHello, M::certificate, M::clientKeyExchange}, r);
        const M odd = QList<M>{M::httpGet, M::dnsQuery, M::arpRequest}.at(r.nextInt(3));
        QList<M> o = hs.mid(0, 3);
        o.append(odd);
        options = names(shuffled(o, r));
        right = TlsX::name(odd);
        break;
    }
    // The ordering kinds would end here with no options and no answer. The one caller passes kinds
    // from 4 up.
    default: break;
    }
    for (const QString &o : options)
        q.choices.append({o, o});
    q.correctChoiceId = right;
    q.expectedSummary = right;
    return q;
}

} // namespace

// The Caesar, XOR and TLS generators and checkers.
class TestKryptoModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each _data slot supplies the rows for the test slot of the same name. The row with -29 needs
    // more than one wrap: C is 2, 2 - 29 is -27, and adding 26 once still leaves -1. Only the
    // second wrap gives 25, which is Z. Digits vanish while blanks stay, and Ö and ß become OE and
    // SS before the shift.
    void caesarShiftText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("expected");
        QTest::newRow("example") << "HASH WERT" << 3 << "KDVK ZHUW";
        QTest::newRow("zero") << "HASH WERT" << 0 << "HASH WERT";
        QTest::newRow("26") << "hash wert" << 26 << "HASH WERT";
        QTest::newRow("27 is 1") << "AZ" << 27 << "BA";
        QTest::newRow("negative") << "A" << -1 << "Z";
        QTest::newRow("far negative") << "C" << -29 << "Z";
        QTest::newRow("others dropped") << "A1 B" << 1 << "B C";
        QTest::newRow("umlauts expanded") << "Öl ß" << 1 << "PFM TT";
    }
    void caesarShiftText()
    {
        QFETCH(QString, text);
        QFETCH(int, shift);
        QFETCH(QString, expected);
        QCOMPARE(CaesarExerciseGenerator::shiftText(text, shift), expected);
    }

    // The ask column is 0 for encrypt and 1 for decrypt. Parts are counted in letters, so HASH
    // WERT has eight and its blank counts for nothing.
    void caesarCheck_data()
    {
        QTest::addColumn<int>("ask");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("parts");
        QTest::newRow("exact") << 0 << "KDVK ZHUW" << true << 8;
        QTest::newRow("no blank, lower case") << 0 << "kdvkzhuw" << true << 8;
        QTest::newRow("punctuation removed") << 0 << "KDVK-ZHUW" << true << 8;
        QTest::newRow("empty") << 0 << "" << false << 0;
        QTest::newRow("one letter wrong") << 0 << "KDVK ZHUX" << false << 7;
        // Only the last letters line up; the extra one costs a part.
        QTest::newRow("extra letter in front") << 0 << "XKDVK ZHUW" << false << 7;
        // Ten letters stand in front of the right eight. At one part lost for each, the score
        // would be -2, but it has to stop at 0.
        QTest::newRow("many extra letters") << 0 << "ABCDEFGHIJKDVKZHUW" << false << 0;
        QTest::newRow("decrypt") << 1 << "hash wert" << true << 8;
        QTest::newRow("decrypt with the cipher") << 1 << "KDVK ZHUW" << false << 0;
    }
    void caesarCheck()
    {
        QFETCH(int, ask);
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(int, parts);
        const CaesarQuestion q = caesar(ask == 0 ? CaesarAsk::encrypt : CaesarAsk::decrypt, "HASH WERT", 3);
        const CaesarCheckResult r = CaesarExerciseGenerator::check(q, answer);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.correctParts, parts);
        QCOMPARE(r.totalParts, 8);
        // The expected text keeps its blank, although the blank is not needed in the answer and
        // not part of the total.
        QCOMPARE(r.expected, ask == 0 ? QStringLiteral("KDVK ZHUW") : QStringLiteral("HASH WERT"));
    }

    // An umlaut typed in the answer counts as its two letters.
    void caesarUmlautAnswer()
    {
        const CaesarQuestion q = caesar(CaesarAsk::decrypt, "OEFFENTLICHER KEY", 5);
        QVERIFY(CaesarExerciseGenerator::check(q, QStringLiteral("öffentlicher key")).ok);
    }

    // Word, shift and direction in this draw order; the same seed gives the same task.
    void caesarGenerateDraws()
    {
        // Pins four of the 18 words by their index in the word list. Moving one of them in that
        // list breaks this test.
        const QMap<int, QString> words{{0, "PASSWORT"}, {12, "HASH WERT"}, {14, "OEFFENTLICHER KEY"}, {17, "ASYMMETRISCH"}};
        QSet<int> seen;
        for (int seed = 0; seed < 300; ++seed) {
            SeededRandom random(seed);
            const CaesarQuestion q = CaesarExerciseGenerator::generate(random);
            SeededRandom again(seed);
            QCOMPARE(CaesarExerciseGenerator::generate(again), q);
            SeededRandom manual(seed);
            const int word = int(manual.nextInt(18));
            // The draw gives 0 to 24, so the shift is 1 to 25 and the cipher never equals the
            // plain text.
            const int shift = int(manual.nextInt(25)) + 1;
            const bool encrypt = manual.nextBool();
            QCOMPARE(q.shift, shift);
            QCOMPARE(q.ask, encrypt ? CaesarAsk::encrypt : CaesarAsk::decrypt);
            QCOMPARE(q.cipher, CaesarExerciseGenerator::shiftText(q.plain, shift));
            if (words.contains(word)) {
                QCOMPARE(q.plain, words.value(word));
                seen.insert(word);
            }
            // Equal next numbers show that the generator used up just the three draws repeated
            // above.
            QCOMPARE(random.nextUInt32(), manual.nextUInt32());
        }
        // Without this, a pinned word that never came up in the 300 seeds would go unchecked
        // without notice.
        QCOMPARE(seen.size(), words.size());
    }

    void xorCheck_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("parts");
        QTest::newRow("plain") << "99FF" << true << 4;
        QTest::newRow("blank, lower case") << "99 ff" << true << 4;
        QTest::newRow("colon") << "99:FF" << true << 4;
        // Three digits score when lined up from the end: 9, F and F match the last three of 99FF.
        // Lined up from the front, only two would match.
        QTest::newRow("odd digit count") << "9FF" << false << 3;
        QTest::newRow("one digit wrong") << "99F0" << false << 3;
        QTest::newRow("empty") << "" << false << 0;
        // A wrong number of bytes earns nothing, even where digits would line up. FF equals the
        // last byte, and 0099FF in the next row ends in the full result.
        QTest::newRow("one byte short") << "FF" << false << 0;
        QTest::newRow("one byte too many") << "0099FF" << false << 0;
        QTest::newRow("no hex") << "zz zz" << false << 0;
    }
    void xorCheck()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(int, parts);
        // 3C ^ A5 is 99 and 0F ^ F0 is FF.
        const XorQuestion q = xorOf({0x3C, 0x0F}, {0xA5, 0xF0});
        QCOMPARE(q.resultHex(), QStringLiteral("99FF"));
        const XorCheckResult r = XorExerciseGenerator::check(q, answer);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.correctParts, parts);
        QCOMPARE(r.totalParts, 4);
        QCOMPARE(r.expected, QStringLiteral("99FF"));
    }

    // A blank answer earns nothing, even where the result has zero digits.
    void xorBlankAnswerToZeroDigits()
    {
        // The result 0A0F has two zero digits. An empty answer filled up with zeros would score 2
        // for them.
        const XorQuestion q = xorOf({0x0A, 0x0F}, {0x00, 0x00});
        QCOMPARE(XorExerciseGenerator::check(q, QString()).correctParts, 0);
        QCOMPARE(XorExerciseGenerator::check(q, QStringLiteral("0a0f")).correctParts, 4);
    }

    void xorHex()
    {
        QCOMPARE(XorExerciseGenerator::bytesToHex({0x0A, 0xFF}), QStringLiteral("0AFF"));
        QCOMPARE(XorExerciseGenerator::bytesToHex({}), QString());
        QCOMPARE(XorExerciseGenerator::hexToBytes(QStringLiteral(" 0a:ff ")), (QList<int>{0x0A, 0xFF}));
        // Stricter than check(), which still gives points for an odd number of digits. Bad input
        // and empty input both give an empty list, so a caller cannot tell them apart by the
        // result.
        QCOMPARE(XorExerciseGenerator::hexToBytes(QStringLiteral("0AF")), QList<int>());
        QCOMPARE(XorExerciseGenerator::hexToBytes(QString()), QList<int>());
        QCOMPARE(XorExerciseGenerator::hexToBytes(QStringLiteral("0G")), QList<int>());
    }

    // Kind, byte count and bytes by seed, with no all-zero operand or result.
    void xorGenerate()
    {
        bool sawCompute = false;
        bool sawRecover = false;
        for (int seed = 0; seed < 300; ++seed) {
            SeededRandom random(seed);
            const XorQuestion q = XorExerciseGenerator::generate(random);
            SeededRandom again(seed);
            QCOMPARE(XorExerciseGenerator::generate(again), q);
            SeededRandom manual(seed);
            const bool compute = manual.nextBool();
            // Two or three bytes. This draw comes after the direction and before the bytes.
            const int n = int(manual.nextInt(2)) + 2;
            QCOMPARE(q.ask, compute ? XorAsk::compute : XorAsk::recover);
            QCOMPARE(q.a.size(), n);
            QCOMPARE(q.b.size(), n);
            for (int i = 0; i < n; ++i)
                QCOMPARE(q.result.at(i), q.a.at(i) ^ q.b.at(i));
            for (const QList<int> &bytes : {q.a, q.b, q.result})
                QVERIFY(bytes != QList<int>(n, 0));
            // a ^ b equals a only where b is all zero, and equals b only where a is, so a repeated
            // operand would also mean an empty key or text.
            QVERIFY(q.result != q.a && q.result != q.b);
            // The fixed operand comes from the first n byte draws.
            const QList<int> &fixed = compute ? q.a : q.result;
            QList<int> first;
            for (int i = 0; i < n; ++i)
                first.append(int(manual.nextInt(256)));
            // The generator may not keep an all-zero list, so in that case its operand comes from
            // later draws and the first ones cannot be compared.
            if (first != QList<int>(n, 0))
                QCOMPARE(fixed, first);
            (compute ? sawCompute : sawRecover) = true;
        }
        QVERIFY(sawCompute && sawRecover);
    }

    // Each of the ten kinds draws exactly as stated, from the kind draw on.
    void tlsKindsDrawInOrder_data()
    {
        QTest::addColumn<int>("kind");
        for (int k = 0; k < 10; ++k)
            QTest::newRow(qPrintable(TlsX::name(TlsAskKind(k)))) << k;
    }
    void tlsKindsDrawInOrder()
    {
        QFETCH(int, kind);
        const auto ask = TlsAskKind(kind);
        const int seed = seedFor(ask);
        SeededRandom random(seed);
        const TlsQuestion q = TlsExerciseGenerator::generate(random);
        SeededRandom manual(seed);
        // Spends the kind draw, so that manual stands where the shuffles or expectedChoice begin.
        QCOMPARE(manual.nextInt(10), kind);
        QCOMPARE(q.ask, ask);
        // Kinds 0 to 3 ask for an order, the others for a choice.
        if (kind < 4) {
            const QList<TlsMsg> sequence = TlsExerciseGenerator::sequenceOf(ask);
            QList<TlsMsg> shown;
            // Shuffles until the list differs from the right order, eight times at most. If all
            // eight gave the right order, it would be shown as it is. Each round goes on from the
            // same stream, so the number of rounds also decides the comparison of the next number
            // at the end.
            for (int round = 0; round < 8; ++round) {
                shown = shuffled(sequence, manual);
                if (shown != sequence)
                    break;
            }
            QCOMPARE(q.mode, TlsUiMode::order);
            QCOMPARE(q.correctOrder, sequence);
            QCOMPARE(q.shuffledOrder, shown);
            QCOMPARE(q.params, (QMap<QString, QString>{{"variant", TlsX::name(ask)}}));
            QCOMPARE(q.expectedSummary, names(sequence).join(" → "));
            QVERIFY(q.choices.isEmpty() && q.correctChoiceId.isEmpty());
        } else {
            const TlsQuestion expected = expectedChoice(ask, manual);
            QCOMPARE(ids(q), ids(expected));
            QCOMPARE(q.params, expected.params);
            QCOMPARE(q.correctChoiceId, expected.correctChoiceId);
            QCOMPARE(q.expectedSummary, expected.correctChoiceId);
            QCOMPARE(q.mode, TlsUiMode::choice);
            QVERIFY(q.correctOrder.isEmpty() && q.shuffledOrder.isEmpty());
        }
        // Holds for both branches: neither the shuffles nor the choice options may leave a draw
        // over or take one too many.
        QCOMPARE(random.nextUInt32(), manual.nextUInt32());
    }

    void tlsClassicSummary()
    {
        SeededRandom random(seedFor(TlsAskKind::orderClassic));
        QCOMPARE(TlsExerciseGenerator::generate(random).expectedSummary,
                 QStringLiteral("clientHello → serverHello → certificate → serverHelloDone → clientKeyExchange → "
                                "clientCcsFinished → serverCcsFinished"));
    }

    // A first shuffle that returns the right order is shuffled again.
    void tlsShufflesAgainOnTheRightOrder()
    {
        const QList<TlsMsg> tls13 = TlsExerciseGenerator::sequenceOf(TlsAskKind::orderTls13);
        // Looks for a seed that picks orderTls13 and whose first shuffle changes nothing. There is
        // no upper bound, so the loop relies on such a seed existing.
        for (int seed = 0;; ++seed) {
            SeededRandom probe(seed);
            // The kind is drawn first, and the shuffle runs only if the kind fits. Past this line,
            // probe has therefore made the kind draw and one full shuffle.
            if (probe.nextInt(10) != int(TlsAskKind::orderTls13) || shuffled(tls13, probe) != tls13)
                continue;
            SeededRandom random(seed);
            const TlsQuestion q = TlsExerciseGenerator::generate(random);
            QList<TlsMsg> again = shuffled(tls13, probe);
            // Two shuffles are done by now, so counting starts at 2 to keep the limit of eight in
            // all.
            for (int round = 2; round < 8 && again == tls13; ++round)
                again = shuffled(tls13, probe);
            QVERIFY(q.shuffledOrder != tls13);
            QCOMPARE(q.shuffledOrder, again);
            QCOMPARE(random.nextUInt32(), probe.nextUInt32());
            break;
        }
    }

    // The numbers in order are TlsMsg values, while those in wrong are positions counted from 0.
    // In the swapped row, messages 2 and 1 stand at positions 1 and 2, which leaves five of seven
    // parts.
    void tlsOrderCheck_data()
    {
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<int>>("wrong");
        QTest::newRow("right") << QList<int>{0, 1, 2, 4, 5, 6, 7} << true << 7 << QList<int>{};
        QTest::newRow("two swapped") << QList<int>{0, 2, 1, 4, 5, 6, 7} << false << 5 << QList<int>{1, 2};
        // The extra message costs no part and is not listed as a wrong position, but the answer as
        // a whole still fails.
        QTest::newRow("one too many") << QList<int>{0, 1, 2, 4, 5, 6, 7, 3} << false << 7 << QList<int>{};
        // A missing step counts as wrong at the position where it belongs, here 6.
        QTest::newRow("one short") << QList<int>{0, 1, 2, 4, 5, 6} << false << 6 << QList<int>{6};
        QTest::newRow("empty") << QList<int>{} << false << 0 << QList<int>{0, 1, 2, 3, 4, 5, 6};
    }
    void tlsOrderCheck()
    {
        QFETCH(QList<int>, order);
        QFETCH(bool, ok);
        QFETCH(int, parts);
        QFETCH(QList<int>, wrong);
        SeededRandom random(seedFor(TlsAskKind::orderClassic));
        const TlsQuestion q = TlsExerciseGenerator::generate(random);
        QList<TlsMsg> given;
        for (int m : order)
            given.append(TlsMsg(m));
        // The choice passed along must have no effect on an ordering question, and the expected
        // choice stays empty.
        const TlsCheckResult r = TlsExerciseGenerator::check(q, QStringLiteral("clientHello"), given);
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.correctParts, parts);
        QCOMPARE(r.totalParts, 7);
        QCOMPARE(r.wrongPositions, QSet<int>(wrong.cbegin(), wrong.cend()));
        QCOMPARE(r.expectedOrder, q.correctOrder);
        QVERIFY(r.expectedChoice.isEmpty());
        // No order given at all fails like an empty one.
        QVERIFY(!TlsExerciseGenerator::check(q, {}, std::nullopt).ok);
    }

    void tlsChoiceCheck()
    {
        SeededRandom random(seedFor(TlsAskKind::intruder));
        const TlsQuestion q = TlsExerciseGenerator::generate(random);
        const QString right = q.correctChoiceId;
        // Blanks around the id are ignored.
        QVERIFY(TlsExerciseGenerator::check(q, "  " + right + " ", std::nullopt).ok);
        // The order passed here is the question's own, which is empty for a choice question. It
        // must not make up for the empty choice.
        const TlsCheckResult empty = TlsExerciseGenerator::check(q, QString(), q.correctOrder);
        QCOMPARE(std::pair(empty.ok, empty.correctParts), std::pair(false, 0));
        QCOMPARE(empty.totalParts, 1);
        QCOMPARE(empty.expectedChoice, right);
        QVERIFY(empty.wrongPositions.isEmpty() && empty.expectedOrder.isEmpty());
        QVERIFY(!TlsExerciseGenerator::check(q, std::nullopt, std::nullopt).ok);
    }

    void tlsMsgByName()
    {
        QCOMPARE(TlsExerciseGenerator::msgByName("clientHello"), std::optional(TlsMsg::clientHello));
        QCOMPARE(TlsExerciseGenerator::msgByName("arpRequest"), std::optional(TlsMsg::arpRequest));
        // The name has to match exactly, including case. A trailing blank is refused here,
        // although check() accepts one around a choice.
        for (const char *name : {"", "ClientHello", "hello", "clientHello "})
            QVERIFY(!TlsExerciseGenerator::msgByName(QString::fromLatin1(name)));
    }

    // Over many seeds: the missing step is never the first or last, and what-next never
    // asks after the last step.
    void tlsChainEnds()
    {
        for (int seed = 0; seed < 2000; ++seed) {
            SeededRandom random(seed);
            const TlsQuestion q = TlsExerciseGenerator::generate(random);
            if (q.ask == TlsAskKind::missing)
                QVERIFY(q.correctChoiceId != u"clientHello" && q.correctChoiceId != u"serverCcsFinished");
            if (q.ask == TlsAskKind::whatNext)
                QVERIFY(q.params.value("after") != u"serverCcsFinished");
            // If an id and its label differed, ids() would return its message instead of the ids,
            // and this would fail too.
            if (q.mode == TlsUiMode::choice)
                QVERIFY(ids(q).contains(q.correctChoiceId));
        }
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output is included below it. It holds the
// meta-object through which Qt Test finds the slots.
VELTARO_TEST_GUILESS_MAIN(TestKryptoModels)
#include "tst_krypto_models.moc"
