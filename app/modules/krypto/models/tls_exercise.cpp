/*
 * Draws multiple-choice and ordering questions about the TLS handshake from a seeded generator,
 * grades the answers and words the prompts in German, English and Spanish. Questions themselves
 * are free of language: choices, parameters and solutions hold identifiers, which the label
 * functions translate for display. The name tables link both sides, since they are indexed by enum
 * value and searched by name. Drawing picks a kind first and hands the same generator to the
 * builder for it. Grading compares identifiers and positions, so it does not depend on the
 * language.
 */
#include "modules/krypto/models/tls_exercise.h"

#include "l10n/localized_text.h"

#include <QHash>

#include <array>

namespace {

using M = TlsMsg;

// The position is the enum value: TlsX::name() indexes this table with it and msgByName() casts
// the index back, so the entries must follow the order of TlsMsg. The texts double as choice ids
// and question parameters; renaming one changes what check() compares with.
constexpr std::array<const char *, 13> kMsgNames{
    "clientHello",      "serverHello",      "certificate",       "serverKeyExchange",
    "serverHelloDone",  "clientKeyExchange", "clientCcsFinished", "serverCcsFinished",
    "serverHelloCertFinished", "clientFinished13", "httpGet", "dnsQuery", "arpRequest",
};

// Indexed by TlsAskKind in the same way. Its length is also the range generate() draws from, so an
// added entry changes the kinds that existing seeds lead to.
constexpr std::array<const char *, 10> kAskNames{"orderClassic", "orderShort", "orderWithSke", "orderTls13", "whoSends",
                                                 "whatNext",     "whichFirst", "purpose",      "missing",    "intruder"};

// Reference order for three kinds of question: orderClassic, whatNext and missing. The last two
// draw with the bounds 6 and 5, which rest on the seven entries here.
const QList<TlsMsg> kClassic{M::clientHello,       M::serverHello,       M::certificate,      M::serverHelloDone,
                             M::clientKeyExchange, M::clientCcsFinished, M::serverCcsFinished};

struct Sender {
    TlsMsg msg;
    const char *who;
};
constexpr std::array<Sender, 8> kSenders{{{M::clientHello, "client"},
                                          {M::serverHello, "server"},
                                          {M::certificate, "server"},
                                          {M::serverHelloDone, "server"},
                                          {M::clientKeyExchange, "client"},
                                          {M::clientCcsFinished, "client"},
                                          {M::serverCcsFinished, "server"},
                                          {M::serverKeyExchange, "server"}}};

// The earlier message comes first in each pair and becomes the correct answer. Pairs need not be
// neighbours: certificate and clientKeyExchange have serverHelloDone between them in kClassic.
constexpr std::array<std::pair<TlsMsg, TlsMsg>, 7> kPairs{{{M::clientHello, M::serverHello},
                                                           {M::serverHello, M::certificate},
                                                           {M::certificate, M::clientKeyExchange},
                                                           {M::clientKeyExchange, M::clientCcsFinished},
                                                           {M::clientCcsFinished, M::serverCcsFinished},
                                                           {M::serverHelloDone, M::clientKeyExchange},
                                                           {M::certificate, M::serverHelloDone}}};

struct Purpose {
    const char *topic;
    std::array<const char *, 4> keys;  // the right key first
};
// Topics are spelled like entries of kMsgNames so that promptText() can find their labels. The
// answer keys need an entry in the hash of TlsX::choiceLabel(); without one the bare key would be
// returned as the label.
constexpr std::array<Purpose, 5> kPurposes{{
    {"certificate", {"cert_identity", "cert_encrypt_all", "cert_compress", "cert_dns"}},
    {"clientHello", {"hello_suites", "hello_cert", "hello_finished", "hello_http"}},
    {"clientKeyExchange", {"cke_premaster", "cke_cert", "cke_dns", "cke_finished"}},
    {"clientCcsFinished", {"ccs_crypto_on", "ccs_hello", "ccs_cert", "ccs_arp"}},
    {"serverHello", {"sh_choose", "sh_premaster", "sh_http", "sh_dns"}},
}};

QString str(const char *text) { return QString::fromLatin1(text); }

// Common end of the choice builders. The options arrive in their final order, and right has to be
// one of them, which is not checked here; otherwise none of the offered choices would be graded as
// correct.
TlsQuestion choiceQuestion(TlsAskKind ask, QMap<QString, QString> params, const QStringList &options, const QString &right)
{
    TlsQuestion q;
    q.ask = ask;
    q.mode = TlsUiMode::choice;
    q.params = std::move(params);
    for (const QString &o : options)
        q.choices.append({o, o});
    q.correctChoiceId = right;
    q.expectedSummary = right;
    return q;
}

QStringList namesOf(const QList<TlsMsg> &msgs)
{
    QStringList out;
    for (TlsMsg m : msgs)
        out.append(TlsX::name(m));
    return out;
}

// The right answer and the first three of the shuffled pool, shuffled.
QStringList optionsFromPool(SeededRandom &random, TlsMsg right, QList<TlsMsg> pool)
{
    // The pool must not contain the right answer, or it could be offered twice, and it needs three
    // entries to make four options. The second shuffle moves the right answer away from the front,
    // where the list starts with it.
    random.shuffle(pool);
    QList<TlsMsg> options{right};
    options.append(pool.mid(0, 3));
    random.shuffle(options);
    return namesOf(options);
}

TlsQuestion orderQuestion(TlsAskKind ask, SeededRandom &random)
{
    TlsQuestion q;
    q.ask = ask;
    q.mode = TlsUiMode::order;
    q.params = {{QStringLiteral("variant"), TlsX::name(ask)}};
    q.correctOrder = TlsExerciseGenerator::sequenceOf(ask);
    // Shuffled again while it comes out in the right order, eight shuffles at most.
    for (int round = 0; round < 8; ++round) {
        q.shuffledOrder = q.correctOrder;
        random.shuffle(q.shuffledOrder);
        // An order that is already solved would give the answer away. The TLS 1.3 variant is the
        // likeliest to hit this, as its three steps have just six orders. After eight such results
        // the solved order stays.
        if (q.shuffledOrder != q.correctOrder)
            break;
    }
    q.expectedSummary = TlsExerciseGenerator::orderSummary(q.correctOrder);
    return q;
}

TlsQuestion whoSends(SeededRandom &random)
{
    const Sender &row = kSenders.at(std::size_t(random.nextInt(kSenders.size())));
    return choiceQuestion(TlsAskKind::whoSends, {{QStringLiteral("msg"), TlsX::name(row.msg)}},
                          {QStringLiteral("client"), QStringLiteral("server")}, str(row.who));
}

TlsQuestion whatNext(SeededRandom &random)
{
    // Draws 0 to 5, so that i + 1 stays within the seven entries: 0 asks about clientHello and
    // expects serverHello. The last message has no successor and is not asked about.
    const int i = int(random.nextInt(6));
    const TlsMsg asked = kClassic.at(i);
    const TlsMsg right = kClassic.at(i + 1);
    QList<TlsMsg> pool;
    for (int m = 0; m < int(kMsgNames.size()); ++m) {
        const auto msg = TlsMsg(m);
        // Of the 13 names, five are excluded here by name and two as question and answer. Six
        // remain, enough for the three wrong options.
        if (msg != asked && msg != right && msg != M::httpGet && msg != M::dnsQuery && msg != M::arpRequest &&
            msg != M::serverHelloCertFinished && msg != M::clientFinished13)
            pool.append(msg);
    }
    return choiceQuestion(TlsAskKind::whatNext, {{QStringLiteral("after"), TlsX::name(asked)}},
                          optionsFromPool(random, right, pool), TlsX::name(right));
}

TlsQuestion whichFirst(SeededRandom &random)
{
    const auto &[earlier, later] = kPairs.at(std::size_t(random.nextInt(kPairs.size())));
    // Settles just which message is shown as a and which as b. The correct id comes from earlier
    // in both cases, so the answer does not depend on this draw.
    const bool inOrder = random.nextBool();
    const QString a = TlsX::name(inOrder ? earlier : later);
    const QString b = TlsX::name(inOrder ? later : earlier);
    return choiceQuestion(TlsAskKind::whichFirst, {{QStringLiteral("a"), a}, {QStringLiteral("b"), b}}, {a, b},
                          TlsX::name(earlier));
}

TlsQuestion purpose(SeededRandom &random)
{
    const Purpose &row = kPurposes.at(std::size_t(random.nextInt(kPurposes.size())));
    QStringList options;
    for (const char *key : row.keys)
        options.append(str(key));
    // Mixes a copy; the right key is read from the table row afterwards, where it still comes
    // first.
    random.shuffle(options);
    return choiceQuestion(TlsAskKind::purpose, {{QStringLiteral("topic"), str(row.topic)}}, options, str(row.keys.front()));
}

TlsQuestion missing(SeededRandom &random)
{
    QList<TlsMsg> chain = kClassic;
    // Gives 1 to 5, so the first and last steps stay as the ends of the chain. A draw of 2 takes
    // out index 3, serverHelloDone, and the other six are shown.
    const TlsMsg removed = chain.takeAt(int(random.nextInt(5)) + 1);
    QList<TlsMsg> pool{M::serverKeyExchange, M::httpGet, M::dnsQuery, M::arpRequest};
    // The six visible steps serve as wrong options too, which makes a pool of ten. None of them
    // equals the removed step: takeAt() has taken it out of the chain, and the four entries above
    // do not occur in kClassic.
    pool.append(chain);
    return choiceQuestion(TlsAskKind::missing, {{QStringLiteral("shown"), TlsExerciseGenerator::orderSummary(chain)}},
                          optionsFromPool(random, removed, pool), TlsX::name(removed));
}

TlsQuestion intruder(SeededRandom &random)
{
    QList<TlsMsg> handshake{M::clientHello, M::serverHello, M::certificate, M::clientKeyExchange};
    // One of the four is left out after this shuffle, so the company of the intruder varies. The
    // later shuffle is needed because the intruder is appended last.
    random.shuffle(handshake);
    constexpr std::array<TlsMsg, 3> kIntruders{M::httpGet, M::dnsQuery, M::arpRequest};
    const TlsMsg odd = kIntruders.at(std::size_t(random.nextInt(3)));
    QList<TlsMsg> options = handshake.mid(0, 3);
    options.append(odd);
    random.shuffle(options);
    return choiceQuestion(TlsAskKind::intruder, {}, namesOf(options), TlsX::name(odd));
}

} // namespace

QString TlsX::name(TlsMsg msg) { return str(kMsgNames.at(std::size_t(msg))); }
QString TlsX::name(TlsAskKind kind) { return str(kAskNames.at(std::size_t(kind))); }

// Reverse of TlsX::name(), exact in case and spelling. None is a normal outcome: ids such as
// "client" or "cert_dns" are not messages, and the label functions then fall back on other sources
// or on the text itself.
std::optional<TlsMsg> TlsExerciseGenerator::msgByName(const QString &name)
{
    for (std::size_t i = 0; i < kMsgNames.size(); ++i) {
        if (name == QLatin1StringView(kMsgNames.at(i)))
            return TlsMsg(i);
    }
    return std::nullopt;
}

// The separator is a contract with promptText(), which splits the "shown" parameter at the same
// arrow to label the pieces one by one. The result also serves as the expected summary of order
// questions, where it stays in identifiers.
QString TlsExerciseGenerator::orderSummary(const QList<TlsMsg> &order)
{
    return namesOf(order).join(QStringLiteral(" → "));
}

// The short form is the classic one without serverHelloDone; the longest one puts
// serverKeyExchange between certificate and serverHelloDone. For TLS 1.3 the server's steps are
// merged into one entry. Choice kinds get an empty list, as they have no order to grade.
QList<TlsMsg> TlsExerciseGenerator::sequenceOf(TlsAskKind kind)
{
    switch (kind) {
    case TlsAskKind::orderClassic: return kClassic;
    case TlsAskKind::orderShort:
        return {M::clientHello, M::serverHello, M::certificate, M::clientKeyExchange, M::clientCcsFinished,
                M::serverCcsFinished};
    case TlsAskKind::orderWithSke:
        return {M::clientHello,       M::serverHello,       M::certificate,       M::serverKeyExchange,
                M::serverHelloDone,   M::clientKeyExchange, M::clientCcsFinished, M::serverCcsFinished};
    case TlsAskKind::orderTls13: return {M::clientHello, M::serverHelloCertFinished, M::clientFinished13};
    default: return {};
    }
}

TlsQuestion TlsExerciseGenerator::generate(SeededRandom &random)
{
    // The kind takes the first draw. Another draw before this line would change what a seed
    // produces.
    const auto ask = TlsAskKind(random.nextInt(kAskNames.size()));
    switch (ask) {
    case TlsAskKind::orderClassic:
    case TlsAskKind::orderShort:
    case TlsAskKind::orderWithSke:
    case TlsAskKind::orderTls13: return orderQuestion(ask, random);
    case TlsAskKind::whoSends: return whoSends(random);
    case TlsAskKind::whatNext: return whatNext(random);
    case TlsAskKind::whichFirst: return whichFirst(random);
    case TlsAskKind::purpose: return purpose(random);
    case TlsAskKind::missing: return missing(random);
    case TlsAskKind::intruder: return intruder(random);
    }
    // Reached just when the value fits no case. Having no default label lets the compiler warn
    // about a kind that is added without one.
    return orderQuestion(TlsAskKind::orderClassic, random);
}

// The question's mode decides which of the two answers is read; the other is ignored. A missing
// answer counts as an empty one and is graded as wrong, not treated as an error.
TlsCheckResult TlsExerciseGenerator::check(const TlsQuestion &question, const std::optional<QString> &choiceId,
                                           const std::optional<QList<TlsMsg>> &order)
{
    TlsCheckResult r;
    r.expectedSummary = question.expectedSummary;
    if (question.mode == TlsUiMode::choice) {
        r.expectedChoice = question.correctChoiceId;
        r.ok = choiceId.value_or(QString()).trimmed() == question.correctChoiceId;
        r.correctParts = r.ok ? 1 : 0;
        r.totalParts = 1;
        return r;
    }
    const QList<TlsMsg> given = order.value_or(QList<TlsMsg>());
    const QList<TlsMsg> &right = question.correctOrder;
    r.expectedOrder = right;
    // Compares place by place, so a left-out step also spoils the ones behind it. For the classic
    // order without serverHelloDone, places 0 to 2 are right, 3 to 6 go into wrongPositions, and
    // the score is 3 of 7. Places beyond the end of a short answer count as wrong.
    for (int i = 0; i < right.size(); ++i) {
        if (i < given.size() && given.at(i) == right.at(i))
            ++r.correctParts;
        else
            r.wrongPositions.insert(i);
    }
    r.totalParts = int(right.size());
    // A longer order with the right prefix is still wrong.
    r.ok = r.wrongPositions.isEmpty() && given.size() == right.size();
    return r;
}

// Texts stand in the order German, English, Spanish. They can be reworded freely, since grading
// and lookups use the identifiers from TlsX::name() and not these labels.
QString TlsX::label(TlsMsg msg, const QString &language)
{
    using M = TlsMsg;
    const auto same = [](const char *text) { return LocalizedText{text, text, text}; };
    LocalizedText t;
    switch (msg) {
    case M::clientHello:
        t = {"ClientHello (unterstützte Cipher Suites)", "ClientHello (supported cipher suites)", "ClientHello (suites compatibles)"};
        break;
    case M::serverHello: t = {"ServerHello (gewählte Suite)", "ServerHello (chosen suite)", "ServerHello (suite elegida)"}; break;
    case M::certificate:
        t = {"Certificate (Server-Zertifikat)", "Certificate (server certificate)", "Certificate (certificado del servidor)"};
        break;
    case M::serverKeyExchange:
        // The escape takes exactly four hex digits, so the "B" after 202F is text and not part of
        // the code. The character is a narrow no-break space that keeps the German abbreviation on
        // one line.
        t = {"ServerKeyExchange (z.\u202FB. DHE-Parameter)", "ServerKeyExchange (e.g. DHE parameters)",
             "ServerKeyExchange (p. ej. parámetros DHE)"};
        break;
    case M::serverHelloDone: t = same("ServerHelloDone"); break;
    case M::clientKeyExchange:
        t = {"ClientKeyExchange (Premaster Secret)", "ClientKeyExchange (premaster secret)", "ClientKeyExchange (premaster secret)"};
        break;
    case M::clientCcsFinished:
        t = {"Client: ChangeCipherSpec + Finished", "Client: ChangeCipherSpec + Finished", "Cliente: ChangeCipherSpec + Finished"};
        break;
    case M::serverCcsFinished:
        t = {"Server: ChangeCipherSpec + Finished", "Server: ChangeCipherSpec + Finished", "Servidor: ChangeCipherSpec + Finished"};
        break;
    case M::serverHelloCertFinished:
        t = {"Server: Hello + Certificate + Finished (TLS 1.3)", "Server: Hello + Certificate + Finished (TLS 1.3)",
             "Servidor: Hello + Certificate + Finished (TLS 1.3)"};
        break;
    case M::clientFinished13: t = {"Client: Finished (TLS 1.3)", "Client: Finished (TLS 1.3)", "Cliente: Finished (TLS 1.3)"}; break;
    case M::httpGet: t = same("HTTP GET /index.html"); break;
    case M::dnsQuery: t = {"DNS-Query", "DNS query", "Consulta DNS"}; break;
    case M::arpRequest: t = {"ARP-Request", "ARP request", "ARP Request"}; break;
    }
    return t.in(language);
}

// Takes a choice id from the different kinds of question and tries the sources in turn: the two
// senders, the purpose keys, the message names. "cert_dns" is found in the hash; "certificate" is
// not, goes on to msgByName() and gets its message label. An unknown key is returned as it is.
QString TlsX::choiceLabel(const QString &key, const QString &language)
{
    // Built on the first call and kept. Within this function it hides the kPurposes table at the
    // top of the file, whose 20 answer keys it has to cover.
    static const QHash<QString, LocalizedText> kPurposes{
        {"cert_identity", {"Server-Identität / öffentlichen Schlüssel belegen", "Prove server identity / public key",
                           "Acreditar la identidad / clave pública del servidor"}},
        {"cert_encrypt_all", {"Den gesamten Datenverkehr unverschlüsselt senden", "Send all traffic unencrypted",
                              "Enviar todo el tráfico sin cifrar"}},
        {"cert_compress", {"Bilder komprimieren", "Compress images", "Comprimir imágenes"}},
        {"cert_dns", {"IP-Adressen auflösen", "Resolve IP addresses", "Resolver direcciones IP"}},
        {"hello_suites", {"Unterstützte Cipher Suites / Version anbieten", "Offer supported cipher suites / version",
                          "Ofrecer suites / versión compatibles"}},
        {"hello_cert", {"Das Client-Zertifikat senden", "Send the client certificate", "Enviar el certificado del cliente"}},
        {"hello_finished", {"Den Handshake beenden", "End the handshake", "Terminar el handshake"}},
        {"hello_http", {"Eine Webseite laden", "Load a web page", "Cargar una página web"}},
        {"cke_premaster", {"Premaster Secret an den Server übermitteln", "Send the premaster secret to the server",
                           "Enviar el premaster secret al servidor"}},
        {"cke_cert", {"Das Server-Zertifikat prüfen", "Validate the server certificate", "Comprobar el certificado del servidor"}},
        {"cke_dns", {"Den Hostnamen auflösen", "Resolve the hostname", "Resolver el nombre de host"}},
        {"cke_finished", {"Finished vom Server anfordern", "Request Finished from the server", "Pedir Finished al servidor"}},
        {"ccs_crypto_on", {"Ab jetzt verschlüsselt kommunizieren (Keys aktiv)", "Start encrypted communication (activate keys)",
                           "Comunicar cifrado a partir de ahora (activar claves)"}},
        {"ccs_hello", {"Nochmal ClientHello senden", "Send ClientHello again", "Enviar ClientHello otra vez"}},
        {"ccs_cert", {"Zertifikat widerrufen", "Revoke a certificate", "Revocar un certificado"}},
        {"ccs_arp", {"MAC-Adresse ermitteln", "Find a MAC address", "Obtener una dirección MAC"}},
        {"sh_choose", {"Eine Cipher Suite / Parameter wählen", "Choose a cipher suite / parameters", "Elegir una suite / parámetros"}},
        {"sh_premaster", {"Premaster Secret erzeugen", "Create the premaster secret", "Crear el premaster secret"}},
        {"sh_http", {"HTML ausliefern", "Serve HTML", "Servir HTML"}},
        {"sh_dns", {"DNS-Cache leeren", "Flush the DNS cache", "Vaciar la caché DNS"}},
    };
    if (key == u"client")
        return LocalizedText{"Client", "Client", "Cliente"}.in(language);
    if (key == u"server")
        return LocalizedText{"Server", "Server", "Servidor"}.in(language);
    if (const auto it = kPurposes.constFind(key); it != kPurposes.cend())
        return it->in(language);
    const std::optional<TlsMsg> msg = TlsExerciseGenerator::msgByName(key);
    return msg ? label(*msg, language) : key;
}

// Reads the parameters under the names the builders store: msg, after, a and b, topic, shown. A
// name that differs gives an empty string, so the prompt would have a gap between its quotation
// marks instead of raising an error. Order kinds take their wording from the kind alone.
QString TlsExerciseGenerator::promptText(const TlsQuestion &question, const QString &language)
{
    // The label is already in the requested language. The sentences below are put together in
    // three languages around it, and t.in() picks the one that fits.
    const auto labelOf = [&language](const QString &name) {
        const std::optional<TlsMsg> msg = msgByName(name);
        return msg ? TlsX::label(*msg, language) : name;
    };
    const auto param = [&question](const char *key) { return question.params.value(QString::fromLatin1(key)); };
    const auto label = [&](const char *key) { return labelOf(param(key)); };
    LocalizedText t;
    switch (question.ask) {
    case TlsAskKind::orderClassic:
        t = {"TLS 1.2 (klassisch): Bringe die Handshake-Schritte in die richtige Reihenfolge.",
             "TLS 1.2 (classic): Put the handshake steps in the correct order.", "TLS 1.2 (clásico): Ordena los pasos del handshake."};
        break;
    case TlsAskKind::orderShort:
        t = {"TLS (kurz): Bringe diese Schritte in die richtige Reihenfolge.", "TLS (short): Put these steps in the correct order.",
             "TLS (corto): Ordena estos pasos."};
        break;
    case TlsAskKind::orderWithSke:
        t = {"TLS mit ServerKeyExchange (z.\u202FB. DHE): Bringe die Schritte in Reihenfolge.",
             "TLS with ServerKeyExchange (e.g. DHE): Put the steps in order.",
             "TLS con ServerKeyExchange (p. ej. DHE): Ordena los pasos."};
        break;
    case TlsAskKind::orderTls13:
        t = {"TLS 1.3 (didaktisch vereinfacht): Bringe die Schritte in Reihenfolge.", "TLS 1.3 (simplified): Put the steps in order.",
             "TLS 1.3 (simplificado): Ordena los pasos."};
        break;
    case TlsAskKind::whoSends: {
        const QString m = label("msg");
        t = {"Wer sendet „" + m + "“?", "Who sends “" + m + "”?", "¿Quién envía “" + m + "”?"};
        break;
    }
    case TlsAskKind::whatNext: {
        const QString m = label("after");
        t = {"Was kommt direkt nach „" + m + "“?", "What comes right after “" + m + "”?", "¿Qué viene justo después de “" + m + "”?"};
        break;
    }
    case TlsAskKind::whichFirst: {
        const QString a = label("a");
        const QString b = label("b");
        t = {"Was kommt zuerst – „" + a + "“ oder „" + b + "“?", "Which comes first – “" + a + "” or “" + b + "”?",
             "¿Qué va primero – “" + a + "” o “" + b + "”?"};
        break;
    }
    case TlsAskKind::purpose: {
        // A topic that names a message shows its label.
        const QString topic = label("topic");
        t = {"Wozu dient „" + topic + "“ im Handshake?", "What is “" + topic + "” for in the handshake?",
             "¿Para qué sirve “" + topic + "” en el handshake?"};
        break;
    }
    case TlsAskKind::missing: {
        // Takes the text of orderSummary() apart again: "clientHello → serverHello" gives two
        // names, each is replaced by its label, and the arrows are put back in between.
        QStringList pieces = param("shown").split(QStringLiteral(" → "));
        for (QString &piece : pieces)
            piece = labelOf(piece.trimmed());
        const QString chain = pieces.join(QStringLiteral(" → "));
        t = {"Welcher Schritt fehlt in dieser Kette?\n" + chain, "Which step is missing from this chain?\n" + chain,
             "¿Qué paso falta en esta cadena?\n" + chain};
        break;
    }
    case TlsAskKind::intruder:
        t = {"Welche Nachricht gehört nicht zum TLS-Handshake?", "Which message does not belong to the TLS handshake?",
             "¿Qué mensaje no pertenece al handshake TLS?"};
        break;
    }
    return t.in(language);
}
