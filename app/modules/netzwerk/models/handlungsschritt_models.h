#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

class SeededRandom;

// The themes of an action-step task; stored by name.
enum class HsTemplate { medienTechnik, netzwerkDiagnose, rechtWirtschaft, loesungProg };

class HsTemplateX {
public:
    static const QList<HsTemplate> &all();
    static QString name(HsTemplate t);
    static QString title(HsTemplate t);
    // The template of exactly that name; none for anything else.
    static std::optional<HsTemplate> tryParse(const std::optional<QString> &name);
    // The task reader's fallback: medienTechnik.
    static HsTemplate fromName(const std::optional<QString> &name);
};

// Stored by name; calcRate to calcEnergy are the calculation parts.
enum class HsPartKind { subnet, calcRate, calcStorage, calcPower, calcImage, calcTransfer, calcEnergy, choice };

class HsPartKindX {
public:
    static QString name(HsPartKind kind);
    static std::optional<HsPartKind> fromName(const QString &name);
};

struct HsChoiceOption {
    QString id;
    QString text;
    bool operator==(const HsChoiceOption &) const = default;
};

// One lettered sub-task.
struct HsPart {
    QString code;
    QString prompt;
    HsPartKind kind = HsPartKind::choice;
    int weight = 1;
    // Subnet parts.
    std::optional<QString> ipCidr;
    std::optional<QString> expectedMask;
    std::optional<qint64> expectedUsable;
    std::optional<QString> expectedNetwork;
    std::optional<QString> expectedBroadcast;
    // Calculation parts.
    std::optional<QString> calcHint;
    std::optional<double> expectedNumber;
    std::optional<QString> expectedUnit;
    // Choice parts.
    QList<HsChoiceOption> options;
    std::optional<QString> expectedChoiceId;
    std::optional<QString> quizQuestionId;

    bool isCalc() const { return kind != HsPartKind::subnet && kind != HsPartKind::choice; }
    nlohmann::ordered_json toJson() const;
    static HsPart fromJson(const nlohmann::ordered_json &object);
    bool operator==(const HsPart &) const = default;
};

// One task in the style of the written exam: a firm, its situation, given data and sub-tasks.
struct HandlungsschrittQuestion {
    QString firm;
    HsTemplate templ = HsTemplate::medienTechnik;
    QString situation;
    std::optional<QString> contextBlock;
    QList<HsPart> parts;

    int totalWeight() const;
    nlohmann::ordered_json toJson() const;
    // None unless "parts" holds at least one readable part object.
    static std::optional<HandlungsschrittQuestion> tryFromJson(const std::optional<nlohmann::ordered_json> &json);
    bool operator==(const HandlungsschrittQuestion &) const = default;
};

// A learner's answer to one part, exactly as typed or chosen.
struct HsPartAnswer {
    std::optional<QString> mask;
    std::optional<QString> usable;
    std::optional<QString> network;
    std::optional<QString> broadcast;
    std::optional<QString> number;
    std::optional<QString> choiceId;

    nlohmann::ordered_json toJson() const;
    static HsPartAnswer fromJson(const std::optional<nlohmann::ordered_json> &json);
    // "{mask: 255.255.255.192, usable: 62}" for the exam reports.
    QString plainText() const;
    bool operator==(const HsPartAnswer &) const = default;
};

// Answers by part code, in the order they were put in.
class HsAnswers {
public:
    void clear() { m_codes.clear(); m_answers.clear(); }
    // Adds the code at the end when it is new.
    void set(const QString &code, const HsPartAnswer &answer);
    HsPartAnswer value(const QString &code) const { return m_answers.value(code); }
    HsPartAnswer *find(const QString &code);
    const QStringList &codes() const { return m_codes; }
    bool operator==(const HsAnswers &) const = default;

private:
    QStringList m_codes;
    QMap<QString, HsPartAnswer> m_answers;
};

struct HsCheckResult {
    int earned = 0;
    int total = 0;
    // Per part, in part order.
    QList<std::pair<QString, bool>> partOk;

    std::optional<bool> ok(const QString &code) const;
    bool allCorrect() const { return total >= 1 && earned >= total; }
};

// Draws, tables and texts are frozen: exams regenerate tasks from stored seeds and the loaded
// question catalogue.
class HandlungsschrittGenerator {
public:
    // Target points are clamped to 9..40; without a template one is drawn. A given firm (that of
    // an exam's situation) replaces the drawn one, which is still drawn.
    static HandlungsschrittQuestion generate(SeededRandom &random, int targetPoints, std::optional<HsTemplate> templ,
                                             const QString &firm = {});
    // One line per part: "a) 270,8 mA".
    static QString formatExpected(const HandlungsschrittQuestion &question);
    // One part's model answer without its code: "270,8 mA".
    static QString expectedText(const HsPart &part);
    // A learner's answers as they read: "a) 270,8 mA; d) <option text>", parts without an
    // answer left out; "—" when none is answered.
    static QString formatAnswers(const HandlungsschrittQuestion &question, const HsAnswers &answers);
    // One part's answer without its code: the subnet values, the number with its unit, the
    // chosen option's text; empty when nothing is entered.
    static QString answerText(const HsPart &part, const HsPartAnswer &answer);
    static HsCheckResult check(const HandlungsschrittQuestion &question, const HsAnswers &answers);
    static HsAnswers expectedAnswers(const HandlungsschrittQuestion &question);

    // Within 0.051, or, for an expected amount of at least 10, a typed whole number that is
    // the amount rounded (halves away from zero). The text may carry the part's unit.
    static bool numOk(std::optional<double> expected, const std::optional<QString> &typed, const QString &unit = {});
    static bool subnetOk(const HsPart &part, const HsPartAnswer &answer);
    // Dotted addresses without blanks and leading zeros ("192.168.007.064" as "192.168.7.64").
    static QString normIp(const std::optional<QString> &text);
    static QString maskDotted(int prefix);
    // The weights rescaled to sum to the target, the largest raw weights taking the remainder.
    static QList<HsPart> scaleWeights(const QList<HsPart> &parts, int target);
    // 166.0, 23.57, 0.28: whole values keep one decimal.
    static QString decimalText(double value);
    // The German form of a number in a text or a solution: a decimal comma, at least
    // `decimals` decimals ("120,0", "0,20"), more only where the value has them.
    static QString germanNumber(double value, int decimals = 1);
    // The decimals a calculation part asks for in its prompt, at least one.
    static int decimalsOf(HsPartKind kind);
    // "Lösung: ..." text of the expected option, else the expected id, else "—".
    static QString choiceText(const HsPart &part);
};
