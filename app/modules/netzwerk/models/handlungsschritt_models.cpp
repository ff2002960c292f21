/*
 * Builds multi-part exam tasks from a seeded random source, then grades them, formats them and
 * stores them as JSON. generate picks a firm and a template, one builder fills a Built with texts
 * and raw-weighted parts, and scaleWeights turns those weights into points for the target. The
 * expected values travel inside the parts, so check, expectedText and expectedAnswers work on a
 * reloaded question without generating it again. Parts and answers meet through the part code,
 * which therefore has to be unique within a question. All draws share one random stream, so adding
 * or reordering a draw changes what a given seed yields.
 */
#include "modules/netzwerk/models/handlungsschritt_models.h"

#include "services/quiz_question_bank.h"
#include "utils/json_util.h"
#include "utils/seeded_random.h"
#include "utils/typed_number.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

const QStringList kFirms{QStringLiteral("Novo-Sys-Tech OHG"), QStringLiteral("Innova DVTech 2000 OHG"),
                         QStringLiteral("Identify OHG"),      QStringLiteral("NordByte GmbH"),
                         QStringLiteral("Campus IT Services"), QStringLiteral("RheinSoft KG")};
// Part codes by position. With eight letters, a question built here can hold at most eight parts;
// a ninth would index past the end.
const QString kLetters = QStringLiteral("abcdefgh");
// Option ids by position after shuffling, which also caps a choice part at 26 options.
const QString kAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kEmDash = QString(QChar(0x2014));

// The plain text of a stored value: a number read where text belongs gives its digits.
std::optional<QString> textForm(const ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    // A stored null is treated like an absent key, so both end up as an empty optional.
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (it->is_string())
        return json::toQString(it->get<std::string>());
    // Anything that is not a string is given as its JSON text: 62 becomes "62" and true becomes
    // "true".
    return json::toQString(it->dump());
}

// Falls back for an absent or null key only; a stored empty string is kept as it is.
QString textOr(const ordered_json &object, const char *key, const QString &fallback)
{
    return textForm(object, key).value_or(fallback);
}

// A number cut toward zero; anything else counts as missing.
std::optional<qint64> wholeNumber(const ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    // is_number_integer is also true for unsigned values, so these are told apart here. One above
    // the signed 64-bit maximum is capped there instead of wrapping to a negative number.
    if (it->is_number_integer())
        return it->is_number_unsigned() ? qint64(std::min<quint64>(it->get<quint64>(), quint64(std::numeric_limits<qint64>::max())))
                                        : it->get<qint64>();
    // Truncation drops the fraction on both sides of zero: 7.9 gives 7 and -7.9 gives -7.
    const double v = std::trunc(it->get<double>());
    if (!std::isfinite(v))
        return std::nullopt;
    // Converting a double outside the qint64 range is undefined behaviour. The bounds sit a little
    // inside the real limits of about 9.22e18, where a double can hold them exactly.
    return qint64(std::clamp(v, -9.0e18, 9.0e18));
}

std::optional<double> realNumber(const ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

// Writes a key only when there is a value, so an unset field leaves no trace in the JSON and comes
// back as an empty optional. QString needs its own branch because the JSON library stores
// std::string.
template <class T>
void putIf(ordered_json &out, const char *key, const std::optional<T> &value)
{
    if (!value)
        return;
    if constexpr (std::is_same_v<T, QString>)
        out[key] = json::toStdString(*value);
    else
        out[key] = *value;
}

// Takes one draw from the stream. The list must not be empty, and the index relies on nextInt(n)
// staying below n.
template <class T>
T pick(SeededRandom &random, const QList<T> &list)
{
    return list.at(qsizetype(random.nextInt(list.size())));
}

// To n decimals: formatted with n decimals and read back.
double toDecimals(double value, int n)
{
    // Going through text makes the stored number the very one a reader sees: 270.8333 with one
    // decimal becomes 270.8.
    return QString::number(value, 'f', n).toDouble();
}

// Writes the address with its highest byte first: 0xC0A80501 becomes 192.168.5.1.
QString dotted(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4").arg(address >> 24).arg((address >> 16) & 0xFF).arg((address >> 8) & 0xFF).arg(address & 0xFF);
}

// Fills a part whose answer is a single number with a unit. letter is an index into kLetters, and
// weight is a raw share that scaleWeights later converts to points. expected should already be
// rounded the way the prompt asks, since it is stored unchanged.
HsPart calcPart(int letter, HsPartKind kind, int weight, const QString &prompt, const QString &hint, double expected,
                const QString &unit)
{
    HsPart p;
    p.code = kLetters.at(letter);
    p.prompt = prompt;
    p.kind = kind;
    p.weight = weight;
    p.calcHint = hint;
    p.expectedNumber = expected;
    p.expectedUnit = unit;
    return p;
}

// Turns a catalogue question into a choice part. The positions are shuffled rather than the
// answers, so the question passed in stays untouched, and ids are handed out after shuffling, so a
// letter tells nothing about the original order.
HsPart fromQuiz(const Question &question, const QString &code, int weight, SeededRandom &random)
{
    QList<int> positions;
    for (int i = 0; i < question.antworten.size(); ++i)
        positions.append(i);
    random.shuffle(positions);
    HsPart p;
    p.code = code;
    p.prompt = question.frage;
    p.kind = HsPartKind::choice;
    p.weight = weight;
    for (int i = 0; i < std::min<qsizetype>(positions.size(), kAlphabet.size()); ++i) {
        const Answer &answer = question.antworten.at(positions.at(i));
        p.options.append({kAlphabet.at(i), answer.text});
        // The correct answer is remembered by its new letter. If the second answer is the correct
        // one and lands first, the expected id is "a". With several correct answers the last one
        // in shuffled order is kept.
        if (answer.korrekt)
            p.expectedChoiceId = kAlphabet.at(i);
    }
    // Without an answer marked as correct the first option counts as expected, so the part still
    // has an id to compare with.
    if (!p.expectedChoiceId)
        p.expectedChoiceId = QStringLiteral("a");
    p.quizQuestionId = question.id;
    return p;
}

// Knowledge parts from the catalogue; placeholders where it has too few questions.
QList<HsPart> quizParts(SeededRandom &random, const QStringList &categories, int count, int firstLetter, int weight)
{
    QSet<QString> used;
    const QList<QuestionPtr> picked = QuizQuestionBank::pickMany(random, categories, count, used);
    QList<HsPart> parts;
    for (const QuestionPtr &q : picked) {
        // The letter follows from the number of parts already added, so codes run on without gaps
        // from firstLetter. The caller must keep firstLetter plus count within the eight letters.
        parts.append(fromQuiz(*q, kLetters.at(firstLetter + int(parts.size())), weight, random));
        used.insert(q->id);
    }
    // Fills up to count so that a template keeps its number of parts and its codes even with an
    // empty catalogue. A placeholder has an expected answer and a weight like a real part, so it
    // is graded and scored in the same way.
    while (parts.size() < count) {
        HsPart p;
        p.code = kLetters.at(firstLetter + int(parts.size()));
        p.prompt = QStringLiteral("Quiz-Fragenpool nicht geladen. Bitte App neu starten.");
        p.kind = HsPartKind::choice;
        p.weight = weight;
        p.options = {{QStringLiteral("a"), QStringLiteral("OK")}, {QStringLiteral("b"), kEmDash}};
        p.expectedChoiceId = QStringLiteral("a");
        parts.append(p);
    }
    return parts;
}

// What a template builder hands back to generate. The weights in parts are still raw shares, not
// points.
struct Built {
    QString situation;
    QString contextBlock;
    QList<HsPart> parts;
};

using D = HandlungsschrittGenerator;

// Three calculations, a to c, followed by two knowledge parts, d and e. The numbers in the texts
// and in the expected results come from the same drawn variables, so a changed value list needs no
// second edit.
Built medien(SeededRandom &random, const QString &firm)
{
    const double power = pick(random, QList<double>{13.0, 18.0, 24.0});
    // One index serves both lists, which keeps width and height a matching pair such as 1280×720.
    // Two separate draws could mix them.
    const int wi = int(random.nextInt(3));
    const qint64 width = QList<qint64>{1280, 1920, 2560}.at(wi), height = QList<qint64>{720, 1080, 1440}.at(wi);
    const qint64 fps = pick(random, QList<qint64>{25, 30});
    const qint64 devices = random.nextInt(3) + 2;
    const qint64 hours = pick(random, QList<qint64>{48, 72});
    const double rate = pick(random, QList<double>{50.0, 100.0, 200.0});
    const QString p = D::germanNumber(power), r = D::germanNumber(rate);
    const QString stream = QStringLiteral("%1×%2").arg(width).arg(height);

    Built b;
    b.situation = QStringLiteral("Im Auftrag eines Kunden plant %1 die Ausstattung mit netzwerkfähigen Erfassungsgeräten. "
                                 "Nutzen Sie die technischen Angaben und Ihr Fachwissen für die Teilaufgaben.")
                      .arg(firm);
    b.contextBlock = QStringList{QStringLiteral("Angaben (Auszug Datenblatt)"),
                                 QStringLiteral("• Leistungsaufnahme max.: %1 W").arg(p),
                                 QStringLiteral("• Versorgung: PoE, Nennspannung 48 V"),
                                 QStringLiteral("• Stream-Beispiel: %1 @ %2 fps, 24 Bit, Kompression 30 %").arg(stream).arg(fps),
                                 QStringLiteral("• Speicherung: %1 Geräte, %2 h, je %3 Mbit/s").arg(devices).arg(hours).arg(r)}
                         .join(u'\n');
    // With the smallest draws: 13 W / 48 V gives 270.8 mA. 1280 × 720 × 25 × 24 bit × 0.3 is
    // 165.888 million bit/s, so 166 Mbit/s. Two devices over 48 h at 50 Mbit/s make 1.728e13 bit
    // or 2.16e12 bytes, which divided by 2^40 is 1.96 TiB.
    b.parts = {
        calcPart(0, HsPartKind::calcPower, 5,
                 QStringLiteral("Das Gerät mit max. %1 W soll über PoE mit 48 V versorgt werden. Berechnen Sie die "
                                "Stromstärke in mA (eine Nachkommastelle).")
                     .arg(p),
                 QStringLiteral("Tipp: aus Leistung und Spannung den Strom in mA ableiten."),
                 toDecimals(power / 48 * 1000, 1), QStringLiteral("mA")),
        calcPart(1, HsPartKind::calcRate, 5,
                 QStringLiteral("Berechnen Sie die benötigte Datenrate für den Live-Stream (%1, %2 fps, 24 Bit, 30 % der "
                                "Rohdaten) in Mbit/s (auf ganze Mbit/s runden).")
                     .arg(stream)
                     .arg(fps),
                 QStringLiteral("Tipp: Rohdatenrate mit dem gegebenen Kompressionsanteil."),
                 std::round(double(width * height * fps) * 24 * 0.3 / 1000000), QStringLiteral("Mbit/s")),
        calcPart(2, HsPartKind::calcStorage, 6,
                 QStringLiteral("Die Aufnahmen von %1 Geräten sollen %2 Stunden gespeichert werden (%3 Mbit/s je Gerät). "
                                "Welcher Speicherplatz in TiB wird benötigt? Zwei Nachkommastellen.")
                     .arg(devices)
                     .arg(hours)
                     .arg(r),
                 QStringLiteral("Tipp: Bit in Byte, dann in TiB (Binärpräfixe)."),
                 toDecimals(double(devices * hours * 3600) * rate * 1000000 / 8 / 1099511627776.0, 2), QStringLiteral("TiB")),
    };
    // The letters start at index 3 because a to c are taken by the calculations above.
    b.parts += quizParts(random, {QStringLiteral("Hardware"), QStringLiteral("Netzwerktechnik"), QStringLiteral("Formeln"),
                                  QStringLiteral("Grundlagen")},
                         2, 3, 4);
    return b;
}

// One subnet part worth 8 raw points, then four knowledge parts b to e. The address is built up
// from the subnet outwards, so mask, network and broadcast follow from the drawn values without
// parsing the printed address.
Built netzwerk(SeededRandom &random, const QString &firm)
{
    // Prefixes run from 25 to 28, so a block has 128 down to 16 addresses and lies wholly within
    // the last octet.
    const int prefix = 25 + int(random.nextInt(4));
    const quint32 block = 1u << (32 - prefix);
    // Picks one of the blocks that fit into 256 addresses. A /26 has a block of 64, so there are
    // four, and index 2 starts at .128.
    const quint32 subnet = quint32(random.nextInt(256 / block));
    const quint32 third = quint32(random.nextInt(200)) + 1;
    // k is at most block - 3. With the + 1 used for the host below, the address falls strictly
    // between network and broadcast: for the /26 block at .128 that is .129 to .190.
    const quint32 k = quint32(random.nextInt(block - 2));
    const quint32 network = (192u << 24) | (168u << 16) | (third << 8) | (subnet * block);
    const QString host = dotted(network + 1 + k);
    const QString cidr = QStringLiteral("%1 /%2").arg(host).arg(prefix);

    Built b;
    b.situation = QStringLiteral("Weitere Endgeräte sollen in das Kundennetz aufgenommen werden. Sie stimmen sich mit dem "
                                 "Netzwerkadministrator von %1 ab und klären Adressierung sowie grundlegende "
                                 "Netz-/Sicherheitsfragen.")
                      .arg(firm);
    b.contextBlock = QStringList{QStringLiteral("Angaben"), QStringLiteral("• Vorgegebene Adresse: ") + cidr,
                                 QStringLiteral("• Ermitteln Sie Maske, nutzbare Hosts, Netz- und Broadcast-Adresse."),
                                 QStringLiteral("• Beantworten Sie anschließend die Wissensfragen zu Netz und Betrieb.")}
                         .join(u'\n');
    HsPart a;
    a.code = QStringLiteral("a");
    a.prompt = QStringLiteral("Der Administrator nennt die Adresse %1. Ermitteln Sie Subnetzmaske, Anzahl nutzbarer "
                              "Host-Adressen, Netzadresse und Broadcast-Adresse.")
                   .arg(cidr);
    a.kind = HsPartKind::subnet;
    a.weight = 8;
    a.ipCidr = cidr;
    a.expectedMask = D::maskDotted(prefix);
    // Two addresses of the block are not usable for hosts, the network and the broadcast address,
    // so a /26 gives 64 - 2 = 62.
    a.expectedUsable = qint64(block) - 2;
    a.expectedNetwork = dotted(network);
    // The last address of the block, for example .128 + 64 - 1 = .191.
    a.expectedBroadcast = dotted(network + block - 1);
    b.parts = {a};
    b.parts += quizParts(random, {QStringLiteral("Netzwerktechnik"), QStringLiteral("Firewall"),
                                  QStringLiteral("Betriebssysteme & Dienste"), QStringLiteral("Grundlagen")},
                         4, 1, 4);
    return b;
}

// Consists of five knowledge parts with equal raw weights, so the points differ by at most one
// after scaling.
Built recht(SeededRandom &random, const QString &firm)
{
    Built b;
    b.situation = QStringLiteral("Am Betriebsgelände des Kunden werden IT-Systeme betrieben. %1 berät zu Organisation, "
                                 "Wirtschaftlichkeit, Verträgen und Qualitätsaspekten. Beantworten Sie die folgenden "
                                 "Teilaufgaben.")
                      .arg(firm);
    b.contextBlock = QStringList{QStringLiteral("Aufgabenstellung"),
                                 QStringLiteral("• Nutzen Sie Ihr Wissen zu Beschaffung, Verträgen, QM und Organisation."),
                                 QStringLiteral("• Wo nichts anderes verlangt ist, genügen knappe, fachlich korrekte Antworten."),
                                 QStringLiteral("• Markieren Sie jeweils die zutreffende Aussage.")}
                         .join(u'\n');
    b.parts = quizParts(random, {QStringLiteral("BWL"), QStringLiteral("Projektmanagement"), QStringLiteral("Grundlagen"),
                                 QStringLiteral("Abkürzung"), QStringLiteral("Betriebssysteme & Dienste")},
                        5, 0, 5);
    return b;
}

// Three calculations, a to c, and three knowledge parts, d to f, which makes six parts, the
// largest number among the four builders.
Built loesung(SeededRandom &random, const QString &firm)
{
    const int wi = int(random.nextInt(3));
    const qint64 width = QList<qint64>{800, 1024, 1920}.at(wi), height = QList<qint64>{600, 768, 1080}.at(wi);
    const qint64 depth = pick(random, QList<qint64>{24, 32});
    const double size = pick(random, QList<double>{80.0, 120.0, 200.0});
    const double rate = pick(random, QList<double>{10.0, 20.0, 50.0});
    const double power = pick(random, QList<double>{60.0, 90.0, 120.0});
    const double hours = pick(random, QList<double>{8.0, 10.0});
    const double price = pick(random, QList<double>{0.28, 0.32, 0.35});
    const QString image = QStringLiteral("%1×%2").arg(width).arg(height);
    // The price is padded to two decimals, as money is written; the other values show just the
    // digits they have, such as "80".
    const QString sz = D::germanNumber(size), rt = D::germanNumber(rate), pw = D::germanNumber(power),
                  hr = D::germanNumber(hours), pr = D::germanNumber(price, 2);

    Built b;
    b.situation = QStringLiteral("%1 bereitet die Software- und Medienkette am Arbeitsplatz vor. Rechnen Sie und beantworten "
                                 "Sie die Wissensfragen.")
                      .arg(firm);
    b.contextBlock = QStringList{QStringLiteral("Angaben"),
                                 QStringLiteral("• Bild: %1 Pixel, %2 Bit Farbtiefe (ohne Kompression)").arg(image).arg(depth),
                                 QStringLiteral("• Download: %1 Mbit bei %2 Mbit/s").arg(sz, rt),
                                 QStringLiteral("• Arbeitsplatz: %1 W, %2 h/Tag, %3 €/kWh").arg(pw, hr, pr)}
                         .join(u'\n');
    // With the smallest draws: 800 × 600 pixels at 3 bytes are 1,440,000 bytes, divided by
    // 1,048,576 gives 1.37 MiB. 80 Mbit at 10 Mbit/s take 8 s. 60 W are 0.06 kW, which over 8 h at
    // 0.28 €/kWh costs 0.1344, so 0.13 €.
    b.parts = {
        calcPart(0, HsPartKind::calcImage, 5,
                 QStringLiteral("Berechnen Sie die unkomprimierte Bildgröße in MiB (%1, %2 Bit). Zwei Nachkommastellen.")
                     .arg(image)
                     .arg(depth),
                 QStringLiteral("Tipp: unkomprimiert; Ergebnis in MiB (Binärpräfixe)."),
                 toDecimals(double(width * height) * (double(depth) / 8) / 1048576, 2), QStringLiteral("MiB")),
        calcPart(1, HsPartKind::calcTransfer, 4,
                 QStringLiteral("Wie lange dauert die Übertragung von %1 Mbit bei %2 Mbit/s? Eine Nachkommastelle, Einheit "
                                "Sekunden.")
                     .arg(sz, rt),
                 QStringLiteral("Tipp: gleiche Einheiten für Menge und Rate wählen."), toDecimals(size / rate, 1),
                 QStringLiteral("s")),
        calcPart(2, HsPartKind::calcEnergy, 4,
                 QStringLiteral("Ein Gerät mit %1 W läuft %2 h. Strompreis %3 €/kWh. Berechnen Sie die Tageskosten in € "
                                "(zwei Nachkommastellen).")
                     .arg(pw, hr, pr),
                 QStringLiteral("Tipp: erst Energie, dann mit dem Strompreis die Kosten."),
                 toDecimals(power / 1000 * hours * price, 2), QStringLiteral("€")),
    };
    b.parts += quizParts(random, {QStringLiteral("Programmierung"), QStringLiteral("Mathematik"), QStringLiteral("Kryptographie"),
                                  QStringLiteral("Grundlagen")},
                         3, 3, 4);
    return b;
}

} // namespace

// ---- templates and kinds ---------------------------------------------------------------------

const QList<HsTemplate> &HsTemplateX::all()
{
    static const QList<HsTemplate> all{HsTemplate::medienTechnik, HsTemplate::netzwerkDiagnose, HsTemplate::rechtWirtschaft,
                                       HsTemplate::loesungProg};
    return all;
}

// The array is indexed by the enum value, so its order must follow the enum. These names are
// written to JSON and matched by tryParse; renaming one makes stored questions fall back to the
// default template.
QString HsTemplateX::name(HsTemplate t)
{
    constexpr const char *names[] = {"medienTechnik", "netzwerkDiagnose", "rechtWirtschaft", "loesungProg"};
    return QString::fromLatin1(names[int(t)]);
}

// Display text only. It is written to the JSON as "title", but loading goes by the template name,
// so it can be reworded without harming stored questions.
QString HsTemplateX::title(HsTemplate t)
{
    switch (t) {
    case HsTemplate::medienTechnik: return QStringLiteral("Medien & Technik");
    case HsTemplate::netzwerkDiagnose: return QStringLiteral("Netzwerk & Diagnose");
    case HsTemplate::rechtWirtschaft: return QStringLiteral("Recht & Wirtschaft");
    case HsTemplate::loesungProg: return QStringLiteral("IT-Lösung & Programmierung");
    }
    return {};
}

// Compares exactly, including case. An empty optional or an unknown name gives no template, which
// lets a caller tell that apart from a real match; fromName hides the difference.
std::optional<HsTemplate> HsTemplateX::tryParse(const std::optional<QString> &name)
{
    if (!name)
        return std::nullopt;
    for (HsTemplate t : all()) {
        if (HsTemplateX::name(t) == *name)
            return t;
    }
    return std::nullopt;
}

HsTemplate HsTemplateX::fromName(const std::optional<QString> &name)
{
    return tryParse(name).value_or(HsTemplate::medienTechnik);
}

// Indexed by the enum value like the template names, and stored in JSON too, so order and spelling
// both have to stay in step with the enum.
QString HsPartKindX::name(HsPartKind kind)
{
    constexpr const char *names[] = {"subnet",    "calcRate",     "calcStorage", "calcPower",
                                     "calcImage", "calcTransfer", "calcEnergy",  "choice"};
    return QString::fromLatin1(names[int(kind)]);
}

std::optional<HsPartKind> HsPartKindX::fromName(const QString &name)
{
    // The loop ends at choice, so choice must stay the last enumerator; a kind placed after it
    // would be written but not recognised when read.
    for (int k = 0; k <= int(HsPartKind::choice); ++k) {
        if (HsPartKindX::name(HsPartKind(k)) == name)
            return HsPartKind(k);
    }
    return std::nullopt;
}

// ---- JSON ------------------------------------------------------------------------------------

ordered_json HsPart::toJson() const
{
    ordered_json j = ordered_json::object();
    j["code"] = json::toStdString(code);
    j["prompt"] = json::toStdString(prompt);
    j["kind"] = json::toStdString(HsPartKindX::name(kind));
    j["weight"] = weight;
    putIf(j, "ipCidr", ipCidr);
    putIf(j, "expectedMask", expectedMask);
    putIf(j, "expectedUsable", expectedUsable);
    putIf(j, "expectedNetwork", expectedNetwork);
    putIf(j, "expectedBroadcast", expectedBroadcast);
    putIf(j, "calcHint", calcHint);
    putIf(j, "expectedNumber", expectedNumber);
    putIf(j, "expectedUnit", expectedUnit);
    if (!options.isEmpty()) {
        ordered_json list = ordered_json::array();
        // Each inner pair begins with a string, which makes the JSON library build an object with
        // id and text instead of nested arrays.
        for (const HsChoiceOption &o : options)
            list.push_back({{"id", json::toStdString(o.id)}, {"text", json::toStdString(o.text)}});
        j["options"] = list;
    }
    putIf(j, "expectedChoiceId", expectedChoiceId);
    putIf(j, "quizQuestionId", quizQuestionId);
    return j;
}

// Reads leniently: a wrong or missing field gets a default instead of failing the whole part. A
// value that is no object gives a default-constructed part.
HsPart HsPart::fromJson(const ordered_json &o)
{
    HsPart p;
    if (!o.is_object())
        return p;
    p.code = textOr(o, "code", QStringLiteral("a"));
    p.prompt = textOr(o, "prompt", {});
    // An unknown kind is read as a choice part, whose id comparison needs none of the numeric or
    // subnet fields.
    p.kind = HsPartKindX::fromName(textOr(o, "kind", {})).value_or(HsPartKind::choice);
    // Read as 64 bits and clamped before narrowing, so a huge stored weight cannot wrap around. A
    // missing weight counts as 1.
    p.weight = int(std::clamp<qint64>(wholeNumber(o, "weight").value_or(1), std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
    p.ipCidr = textForm(o, "ipCidr");
    p.expectedMask = textForm(o, "expectedMask");
    p.expectedUsable = wholeNumber(o, "expectedUsable");
    p.expectedNetwork = textForm(o, "expectedNetwork");
    p.expectedBroadcast = textForm(o, "expectedBroadcast");
    p.calcHint = textForm(o, "calcHint");
    p.expectedNumber = realNumber(o, "expectedNumber");
    p.expectedUnit = textForm(o, "expectedUnit");
    if (const auto it = o.find("options"); it != o.end() && it->is_array()) {
        for (const ordered_json &option : *it) {
            if (option.is_object())
                p.options.append({textOr(option, "id", {}), textOr(option, "text", {})});
        }
    }
    p.expectedChoiceId = textForm(o, "expectedChoiceId");
    p.quizQuestionId = textForm(o, "quizQuestionId");
    return p;
}

// Adds the weights as they are, so for a generated question this is the number of points to be
// earned.
int HandlungsschrittQuestion::totalWeight() const
{
    int sum = 0;
    for (const HsPart &p : parts)
        sum += p.weight;
    return sum;
}

ordered_json HandlungsschrittQuestion::toJson() const
{
    ordered_json j = ordered_json::object();
    j["kind"] = "handlungsschritt";
    j["title"] = json::toStdString(HsTemplateX::title(templ));
    j["firm"] = json::toStdString(firm);
    j["template"] = json::toStdString(HsTemplateX::name(templ));
    j["situation"] = json::toStdString(situation);
    putIf(j, "contextBlock", contextBlock);
    ordered_json list = ordered_json::array();
    for (const HsPart &p : parts)
        list.push_back(p.toJson());
    j["parts"] = list;
    return j;
}

// Fails only when there is nothing to answer: no object, no parts array, or no object among its
// entries. Missing texts become empty, and an unknown template becomes the default one.
std::optional<HandlungsschrittQuestion> HandlungsschrittQuestion::tryFromJson(const std::optional<ordered_json> &json)
{
    if (!json || !json->is_object())
        return std::nullopt;
    const auto parts = json->find("parts");
    if (parts == json->end() || !parts->is_array() || parts->empty())
        return std::nullopt;
    HandlungsschrittQuestion q;
    for (const ordered_json &part : *parts) {
        // Entries that are not objects are dropped, so an array such as [1, null] passes the first
        // test and is caught by the empty check after the loop.
        if (part.is_object())
            q.parts.append(HsPart::fromJson(part));
    }
    if (q.parts.isEmpty())
        return std::nullopt;
    q.firm = textOr(*json, "firm", {});
    q.templ = HsTemplateX::fromName(textForm(*json, "template"));
    q.situation = textOr(*json, "situation", {});
    q.contextBlock = textForm(*json, "contextBlock");
    return q;
}

// Answers are kept as the typed text, not as parsed numbers, so what the user wrote survives
// storing; parsing happens during grading.
ordered_json HsPartAnswer::toJson() const
{
    ordered_json j = ordered_json::object();
    putIf(j, "mask", mask);
    putIf(j, "usable", usable);
    putIf(j, "network", network);
    putIf(j, "broadcast", broadcast);
    putIf(j, "number", number);
    putIf(j, "choiceId", choiceId);
    return j;
}

// Going through textForm, a number stored in place of a string is accepted too: 62 under "usable"
// is read as "62".
HsPartAnswer HsPartAnswer::fromJson(const std::optional<ordered_json> &json)
{
    HsPartAnswer a;
    if (!json || !json->is_object())
        return a;
    a.mask = textForm(*json, "mask");
    a.usable = textForm(*json, "usable");
    a.network = textForm(*json, "network");
    a.broadcast = textForm(*json, "broadcast");
    a.number = textForm(*json, "number");
    a.choiceId = textForm(*json, "choiceId");
    return a;
}

QString HsPartAnswer::plainText() const
{
    QStringList entries;
    // Pointers avoid copying the optionals; they refer to members of this object and are used only
    // within this call.
    const std::pair<const char *, const std::optional<QString> *> fields[] = {
        {"mask", &mask}, {"usable", &usable}, {"network", &network}, {"broadcast", &broadcast}, {"number", &number},
        {"choiceId", &choiceId}};
    for (const auto &[key, value] : fields) {
        if (*value)
            entries.append(QString::fromLatin1(key) + QStringLiteral(": ") + **value);
    }
    return u'{' + entries.join(QStringLiteral(", ")) + u'}';
}

void HsAnswers::set(const QString &code, const HsPartAnswer &answer)
{
    // The test has to come before the insert, which would make any code look known. Setting a code
    // again replaces the answer but keeps its place in m_codes, without a duplicate.
    if (!m_answers.contains(code))
        m_codes.append(code);
    m_answers.insert(code, answer);
}

// Points into the stored answers, so a change through the pointer changes the stored answer
// itself. An unknown code gives nullptr and adds no entry.
HsPartAnswer *HsAnswers::find(const QString &code)
{
    const auto it = m_answers.find(code);
    return it == m_answers.end() ? nullptr : &it.value();
}

// An empty result means that the code was not graded, which differs from a wrong answer (false).
// With duplicate codes the first entry decides.
std::optional<bool> HsCheckResult::ok(const QString &code) const
{
    for (const auto &[c, verdict] : partOk) {
        if (c == code)
            return verdict;
    }
    return std::nullopt;
}

// ---- generator -------------------------------------------------------------------------------

QString HandlungsschrittGenerator::decimalText(double value)
{
    // The shortest form that reads back as the same double. A whole value gets ".0", so 5 becomes
    // "5.0"; infinity and NaN are left without it.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && std::isfinite(value))
        text += QStringLiteral(".0");
    return text;
}

// decimals is a minimum, not a limit: zeros are added, but digits are not cut. 0.3 with 2 gives
// "0,30", 13 with 0 gives "13", and 0.125 with 2 stays "0,125". Rounding is therefore the job of
// toDecimals beforehand.
QString HandlungsschrittGenerator::germanNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!std::isfinite(value) || text.contains(u'e'))
        return text;
    const qsizetype point = text.indexOf(u'.');
    const qsizetype have = point < 0 ? 0 : text.size() - point - 1;
    if (point < 0 && decimals > 0)
        text += u'.';
    if (have < decimals)
        text += QString(decimals - have, u'0');
    // The comma goes in last, because the counting and padding above look for the point.
    return text.replace(u'.', u',');
}

// Must agree with the rounding used when the expected number was built, since germanNumber would
// neither shorten a longer value nor know that a shorter one was meant.
int HandlungsschrittGenerator::decimalsOf(HsPartKind kind)
{
    switch (kind) {
    case HsPartKind::calcStorage:
    case HsPartKind::calcImage:
    case HsPartKind::calcEnergy:
        return 2;
    default:
        return 1;
    }
}

QString HandlungsschrittGenerator::maskDotted(int prefix)
{
    if (prefix <= 0)
        return QStringLiteral("0.0.0.0");
    // For /26 the shift leaves 0x3F, and the complement gives 255.255.255.192. 32 is handled apart
    // because shifting a 32-bit value by its full width is undefined.
    const quint32 mask = prefix >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> prefix);
    return dotted(mask);
}

// Shares target among the parts in proportion to their raw weights, with at least one point each.
// Raw weights 8, 4, 4, 4, 4 and a target of 9 first give 3, 1, 1, 1, 1; the two points left over
// go to the first two parts, which makes 4, 2, 1, 1, 1.
QList<HsPart> HandlungsschrittGenerator::scaleWeights(const QList<HsPart> &parts, int target)
{
    if (parts.isEmpty())
        return parts;
    const qsizetype n = parts.size();
    QList<int> raw, scaled;
    int sum = 0;
    for (const HsPart &p : parts) {
        // Stored weights may be zero or negative. Clamping keeps the sum positive, so the division
        // below is defined.
        raw.append(std::clamp(p.weight, 1, 99));
        sum += raw.last();
    }
    int assigned = 0;
    for (int w : raw) {
        // Rounding down leaves points over, while the minimum of 1 can hand out too many, so the
        // remainder can have either sign.
        scaled.append(std::max(1, int(std::floor(double(target) * w / sum))));
        assigned += scaled.last();
    }
    int remainder = target - assigned;
    QList<int> order;
    for (int i = 0; i < n; ++i)
        order.append(i);
    // Heavier parts are adjusted first. The stable sort keeps equal weights in part order, so the
    // same input gives the same points with any standard library.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return raw.at(a) > raw.at(b); });
    // Goes round the parts, moving one point per step until the sum fits. Parts already at 1 are
    // skipped when points are taken away.
    for (qsizetype j = 0; remainder != 0;) {
        const int i = order.at(j % n);
        ++j;
        if (remainder > 0) {
            ++scaled[i];
            --remainder;
        } else if (scaled.at(i) > 1) {
            --scaled[i];
            ++remainder;
        } else if (j > 20 * n) {
            break;
        }
    }
    QList<HsPart> out = parts;
    for (qsizetype i = 0; i < n; ++i)
        out[i].weight = scaled.at(i);
    return out;
}

HandlungsschrittQuestion HandlungsschrittGenerator::generate(SeededRandom &random, int targetPoints,
                                                             std::optional<HsTemplate> templ, const QString &firm)
{
    HandlungsschrittQuestion q;
    // Drawn even when the caller names a firm, so that a given name does not shift the stream and
    // the same seed yields the same numbers.
    q.firm = pick(random, kFirms);
    if (!firm.trimmed().isEmpty())
        q.firm = firm.trimmed();
    // Draws only when no template is given, so passing the template a seed would have picked does
    // not yield the same task. The cast needs the enum values to run from 0 to 3.
    q.templ = templ ? *templ : HsTemplate(random.nextInt(4));
    Built b;
    switch (q.templ) {
    case HsTemplate::medienTechnik: b = medien(random, q.firm); break;
    case HsTemplate::netzwerkDiagnose: b = netzwerk(random, q.firm); break;
    case HsTemplate::rechtWirtschaft: b = recht(random, q.firm); break;
    case HsTemplate::loesungProg: b = loesung(random, q.firm); break;
    }
    q.situation = b.situation;
    q.contextBlock = b.contextBlock;
    // The lower bound of 9 lies above the five or six parts of a template, so the points can reach
    // the target exactly with at least one for each part.
    q.parts = scaleWeights(b.parts, std::clamp(targetPoints, 9, 40));
    return q;
}

// Text of the expected option. An id without a matching option is shown itself, and a missing id
// gives a dash.
QString HandlungsschrittGenerator::choiceText(const HsPart &part)
{
    for (const HsChoiceOption &o : part.options) {
        if (part.expectedChoiceId && o.id == *part.expectedChoiceId)
            return o.text;
    }
    return part.expectedChoiceId.value_or(kEmDash);
}

// Gives the user's answer in readable form, or an empty string when nothing was entered, which
// formatAnswers uses to leave the part out. Blank input counts as nothing entered.
QString HandlungsschrittGenerator::answerText(const HsPart &part, const HsPartAnswer &answer)
{
    const auto given = [](const std::optional<QString> &value) {
        return value ? value->trimmed() : QString();
    };
    if (part.kind == HsPartKind::subnet) {
        QStringList pieces;
        const std::pair<const char *, QString> fields[] = {{"Maske", given(answer.mask)},
                                                           {"nutzbar", given(answer.usable)},
                                                           {"Netz", given(answer.network)},
                                                           {"Broadcast", given(answer.broadcast)}};
        for (const auto &[label, value] : fields) {
            if (!value.isEmpty())
                pieces.append(QString::fromUtf8(label) + u' ' + value);
        }
        return pieces.join(QStringLiteral(", "));
    }
    if (part.isCalc()) {
        const QString number = given(answer.number);
        // The final trim removes the space left behind when the part has no unit.
        return number.isEmpty() ? QString() : QString(number + u' ' + part.expectedUnit.value_or(QString())).trimmed();
    }
    const QString id = given(answer.choiceId);
    if (id.isEmpty())
        return {};
    for (const HsChoiceOption &o : part.options) {
        if (o.id == id)
            return o.text;
    }
    // An id that none of the options has is shown as it is, so the given answer does not vanish
    // from the output.
    return id;
}

// The counterpart of answerText for the solution. Missing expected values appear as a dash, so an
// incomplete stored part still gives a full line.
QString HandlungsschrittGenerator::expectedText(const HsPart &p)
{
    if (p.kind == HsPartKind::subnet)
        return QStringLiteral("Maske %1, nutzbar %2, Netz %3, Broadcast %4")
            .arg(p.expectedMask.value_or(kEmDash), p.expectedUsable ? QString::number(*p.expectedUsable) : kEmDash,
                 p.expectedNetwork.value_or(kEmDash), p.expectedBroadcast.value_or(kEmDash));
    if (p.isCalc())
        return QString((p.expectedNumber ? germanNumber(*p.expectedNumber, decimalsOf(p.kind)) : kEmDash) + u' '
                       + p.expectedUnit.value_or(QString()))
            .trimmed();
    return choiceText(p);
}

QString HandlungsschrittGenerator::formatExpected(const HandlungsschrittQuestion &question)
{
    QStringList lines;
    for (const HsPart &p : question.parts)
        lines.append(p.code + QStringLiteral(") ") + expectedText(p));
    return lines.join(u'\n');
}

QString HandlungsschrittGenerator::formatAnswers(const HandlungsschrittQuestion &question, const HsAnswers &answers)
{
    QStringList pieces;
    for (const HsPart &p : question.parts) {
        const QString text = answerText(p, answers.value(p.code));
        if (!text.isEmpty())
            pieces.append(p.code + QStringLiteral(") ") + text);
    }
    // A single dash stands for a question without any answer, so the result is not empty.
    return pieces.isEmpty() ? kEmDash : pieces.join(QStringLiteral("; "));
}

// Accepts a typed number in two steps: within a tolerance of the expected value, or, from 10
// upwards, as the correctly rounded whole number. For 270.8 both "270,8" and "271" fit, while 270
// does not.
bool HandlungsschrittGenerator::numOk(std::optional<double> expected, const std::optional<QString> &typed, const QString &unit)
{
    if (!expected)
        return false;
    const QString text = typed.value_or(QString());
    // The tolerance lets a result given to one decimal pass where two are expected: 2.0 for 1.96
    // is off by 0.04, but 1.9 is off by 0.06. The extra 0.001 over 0.05 absorbs binary rounding at
    // the edge.
    if (const std::optional<double> value = TypedNumber::read(text, unit); value && std::fabs(*value - *expected) <= 0.051)
        return true;
    // A whole number is a fair rounding of a large amount only; below 10 it is another value
    // ("0" for 0,27 €), and a decimal off by more than the tolerance is always one.
    if (std::fabs(*expected) < 10)
        return false;
    const std::optional<qint64> whole = TypedNumber::readWhole(text, std::nullopt, unit);
    return whole && double(*whole) == std::round(*expected);
}

QString HandlungsschrittGenerator::normIp(const std::optional<QString> &text)
{
    if (!text)
        return {};
    const QString t = text->trimmed().remove(u' ');
    QStringList pieces = t.split(u'.');
    // Text without exactly four pieces is no dotted address and is compared in lower case.
    if (pieces.size() != 4)
        return t.toLower();
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    for (QString &piece : pieces) {
        bool ok = false;
        const qint64 v = whole.match(piece).hasMatch() ? piece.toLongLong(&ok) : 0;
        // A piece that is no number, or too large for 64 bits, keeps its text.
        if (ok)
            piece = QString::number(v);
    }
    return pieces.join(u'.');
}

// All or nothing: the number of hosts, mask, network and broadcast address must all be right, and
// there are no partial points.
bool HandlungsschrittGenerator::subnetOk(const HsPart &part, const HsPartAnswer &answer)
{
    const std::optional<qint64> typed = TypedNumber::readWhole(answer.usable.value_or(QString()));
    if (!typed || !part.expectedUsable || *typed != *part.expectedUsable)
        return false;
    const auto same = [](const std::optional<QString> &given, const std::optional<QString> &expected) {
        // An empty entry is refused before comparing, so it cannot equal an expected value that is
        // empty as well.
        return given && !given->trimmed().isEmpty() && expected && normIp(given) == normIp(expected);
    };
    return same(answer.mask, part.expectedMask) && same(answer.network, part.expectedNetwork)
           && same(answer.broadcast, part.expectedBroadcast);
}

// Grades part by part with the rule for its kind. Each part adds its weight to total, but to
// earned only when right, so earned stays within total as long as weights are not negative.
HsCheckResult HandlungsschrittGenerator::check(const HandlungsschrittQuestion &question, const HsAnswers &answers)
{
    HsCheckResult r;
    for (const HsPart &p : question.parts) {
        const HsPartAnswer a = answers.value(p.code);
        bool ok = false;
        if (p.kind == HsPartKind::subnet)
            ok = subnetOk(p, a);
        else if (p.isCalc())
            ok = numOk(p.expectedNumber, a.number, p.expectedUnit.value_or(QString()));
        else
            ok = a.choiceId.value_or(QString()) == p.expectedChoiceId.value_or(QString());
        r.partOk.append({p.code, ok});
        r.total += p.weight;
        if (ok)
            r.earned += p.weight;
    }
    return r;
}

// Builds the model solution as if a user had typed it, from the same expected fields that check
// compares with. Numbers are written as text with a decimal comma, and a missing expected value
// leaves its answer field unset.
HsAnswers HandlungsschrittGenerator::expectedAnswers(const HandlungsschrittQuestion &question)
{
    HsAnswers out;
    for (const HsPart &p : question.parts) {
        HsPartAnswer a;
        if (p.kind == HsPartKind::subnet) {
            a.mask = p.expectedMask;
            if (p.expectedUsable)
                a.usable = QString::number(*p.expectedUsable);
            a.network = p.expectedNetwork;
            a.broadcast = p.expectedBroadcast;
        } else if (p.isCalc()) {
            if (p.expectedNumber)
                a.number = germanNumber(*p.expectedNumber, decimalsOf(p.kind));
        } else {
            a.choiceId = p.expectedChoiceId;
        }
        out.set(p.code, a);
    }
    return out;
}
