#pragma once

#include "modules/it_systeme/models/pc_missions.h"
#include "modules/it_systeme/models/pc_wiring.h"
#include "screens/exercise/exercise_screen_model.h"
#include "screens/module_hub_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The PC builder page: a budget mission or a free build on a motherboard, parts dragged from
// the palette onto the slots and the CPU stack, the wiring view, and the power-on with its
// diagnosis. In an exam it collects the installed parts; in review it shows them locked.
class PcBuilderScreenModel : public ExerciseScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // The exam task's difficulty ("easy", "medium", "hard"); empty counts as easy.
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY buildChanged)
    Q_PROPERTY(bool picking READ picking NOTIFY buildChanged)
    // [{title, description, icon, tone, grade, action}] for the three missions and two free modes.
    Q_PROPERTY(QVariantList pickerTiles READ pickerTiles NOTIFY buildChanged)
    Q_PROPERTY(bool missionActive READ missionActive NOTIFY buildChanged)
    Q_PROPERTY(QString missionTitle READ missionTitle NOTIFY buildChanged)
    Q_PROPERTY(QString missionBrief READ missionBrief NOTIFY buildChanged)
    Q_PROPERTY(int totalEuro READ totalEuro NOTIFY buildChanged)
    Q_PROPERTY(int budgetEuro READ budgetEuro NOTIFY buildChanged)
    Q_PROPERTY(bool powered READ powered NOTIFY buildChanged)
    Q_PROPERTY(bool powering READ powering NOTIFY buildChanged)
    Q_PROPERTY(bool wiringView READ wiringView WRITE setWiringView NOTIFY buildChanged)
    Q_PROPERTY(bool boardInstalled READ boardInstalled NOTIFY buildChanged)
    Q_PROPERTY(QString boardTitle READ boardTitle NOTIFY buildChanged)
    Q_PROPERTY(QString boardSpec READ boardSpec NOTIFY buildChanged)
    // [{id, label}] of the motherboard picker.
    Q_PROPERTY(QVariantList boards READ boards NOTIFY buildChanged)
    // [{key, label, icon, selected}] of the palette's category strip.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY buildChanged)
    // [{key, label, icon}] of the selected category.
    Q_PROPERTY(QVariantList paletteParts READ paletteParts NOTIFY buildChanged)
    // [{key (slot name), label, value, occupied, icon}] of the board's slots, the stack aside.
    Q_PROPERTY(QVariantList slotRows READ slotRows NOTIFY buildChanged)
    // {title, hint, cpu, paste, cooler}
    Q_PROPERTY(QVariantMap cpuStack READ cpuStack NOTIFY buildChanged)
    // [{key, kind ("power"/"bus"), name, route, explain, live}]
    Q_PROPERTY(QVariantList links READ links NOTIFY buildChanged)
    // [{label, x, y, present, tone}] and [{from, to, live, tone}] of the wiring schematic.
    Q_PROPERTY(QVariantList schematicNodes READ schematicNodes NOTIFY buildChanged)
    Q_PROPERTY(QVariantList schematicLines READ schematicLines NOTIFY buildChanged)
    Q_PROPERTY(QString explainTitle READ explainTitle NOTIFY buildChanged)
    Q_PROPERTY(QString explainText READ explainText NOTIFY buildChanged)
    Q_PROPERTY(QString explainIcon READ explainIcon NOTIFY buildChanged)

public:
    explicit PcBuilderScreenModel(QObject *parent = nullptr);

    QString difficulty() const { return m_examDifficulty; }
    void setDifficulty(const QString &difficulty);
    bool picking() const { return !m_mission && !m_freeMode; }
    QVariantList pickerTiles() const;
    bool missionActive() const { return m_mission.has_value(); }
    QString missionTitle() const;
    QString missionBrief() const;
    int totalEuro() const { return PcPartsCatalog::totalEuro(m_build); }
    int budgetEuro() const { return m_mission ? m_mission->budgetEuro : 0; }
    bool powered() const { return m_powered; }
    bool powering() const { return m_powering; }
    bool wiringView() const { return m_wiringView; }
    void setWiringView(bool on);
    bool boardInstalled() const { return partIn(m_build, PcSlotKind::motherboard) != nullptr; }
    QString boardTitle() const;
    QString boardSpec() const;
    QVariantList boards() const;
    QVariantList categories() const;
    QVariantList paletteParts() const;
    QVariantList slotRows() const;
    QVariantMap cpuStack() const;
    QVariantList links() const;
    QVariantList schematicNodes() const;
    QVariantList schematicLines() const;
    QString explainTitle() const;
    QString explainText() const;
    QString explainIcon() const;
    bool hasTask() const override { return !picking(); }

    const PcBuild &build() const { return m_build; }
    const std::optional<PcMission> &mission() const { return m_mission; }
    PcPartCategory selectedCategory() const { return m_category; }

    // Picker tiles: 0..2 the missions, 3 simple and 4 models free builds.
    Q_INVOKABLE void choose(int tile);
    Q_INVOKABLE void backToPicker();
    Q_INVOKABLE void nextMission();
    Q_INVOKABLE void selectCategory(int category);
    Q_INVOKABLE void selectMotherboard(const QString &partId);
    // Whether a dragged part may drop on a slot ("cpuStack" for the stack): the slots' own
    // rules, also while locked (the page then ignores the drop).
    Q_INVOKABLE bool accepts(const QString &slot, const QString &partId) const;
    // A part dropped on a slot or tapped in the palette; refusals come back as a message.
    Q_INVOKABLE void install(const QString &slot, const QString &partId);
    Q_INVOKABLE void remove(const QString &slot);
    Q_INVOKABLE void reset(bool keepBoard);
    // Switches the PC on: the diagnosis (and the mission verdict) in the result dialog. A build
    // is scored once; powering it again only shows the result until an assembly step.
    Q_INVOKABLE void power();

Q_SIGNALS:
    void buildChanged();
    // A short notice for the bottom of the page.
    void message(const QString &text);
    // {title, body, icon, color, findings, tips, action ("" / "again" / "next"), actionLabel}
    void result(const QVariantMap &dialog);

protected:
    void generateTask(SeededRandom &random) override;
    ExerciseVerdict checkAnswer() const override;
    nlohmann::ordered_json answerState() const override;
    void restoreAnswer(const QVariantMap &state) override;
    QString applySolution() override;

private:
    bool canAssemble() const { return !locked() && !picking(); }
    void installOnCpuStack(const PcPart &part);
    void place(PcSlotKind slot, const PcPart *part);
    void clearSlots();
    void changed();
    std::optional<XpGrade> xpGrade() const;
    QString lang(const LocalizedText &text) const;
    static QCoro::Task<void> runPower(QPointer<PcBuilderScreenModel> self);

    QString m_examDifficulty;
    std::optional<int> m_pendingTile;
    std::optional<PcMission> m_mission;
    std::optional<PcBuilderMode> m_freeMode;
    QList<const PcPart *> m_palette;
    PcBuild m_build{};
    PcPartCategory m_category = PcPartCategory::motherboard;
    bool m_powered = false;
    bool m_powering = false;
    bool m_scored = false;  // the current build has been counted
    bool m_wiringView = false;
};

// The IT-systems hub: the PC builder and the generated IT-systems, data-format and
// cryptography exercises.
class ItSystemeHubScreenModel : public ModuleHubModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ItSystemeHubScreenModel(QObject *parent = nullptr);

protected:
    QList<HubSection> build(const QString &language) const override;
    LocalizedText titleTexts() const override;
    LocalizedText headingTexts() const override;
    LocalizedText introTexts() const override;
};
