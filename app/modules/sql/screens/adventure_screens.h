#pragma once

#include "data/adventure_catalog.h"
#include "models/sql_result.h"
#include "services/adventure_runner.h"
#include "services/adventure_world.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

class QQuickItem;

// The view models of the adventure: home with its gates, chapter map, quest page, and the
// painters and hit effect they use.

// The fixed colours of the adventure's pages, the same in both themes.
class VizirirPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor darkRed READ darkRed CONSTANT)
    Q_PROPERTY(QColor heart READ heart CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor blue READ blue CONSTANT)
    Q_PROPERTY(QColor hitText READ hitText CONSTANT)
    Q_PROPERTY(QColor hitFill READ hitFill CONSTANT)
    Q_PROPERTY(QColor onDarkRed READ onDarkRed CONSTANT)

public:
    using QObject::QObject;
    static QColor darkRed() { return QColor(0xC6, 0x28, 0x28); }
    static QColor heart() { return QColor(0xE5, 0x39, 0x35); }
    static QColor green() { return QColor(0x2E, 0x7D, 0x32); }
    static QColor blue() { return QColor(0x00, 0x91, 0xFC); }
    static QColor hitText() { return QColor(0xFF, 0x52, 0x52); }
    static QColor hitFill() { return QColor(0xC6, 0x28, 0x28); }
    static QColor onDarkRed() { return QColor(Qt::white); }
};

// The world's tables as the schema dialog lists them, in the language of the code.
QString vizirirSchemaText(const QString &languageCode);

class VizirirHomeScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY changed)
    Q_PROPERTY(QString heroLine READ heroLine NOTIFY changed)
    Q_PROPERTY(QString place READ place NOTIFY changed)
    Q_PROPERTY(QString goldText READ goldText NOTIFY changed)
    Q_PROPERTY(QString livesText READ livesText NOTIFY changed)
    // One life or none: the lives and the heart turn dark red.
    Q_PROPERTY(bool livesLow READ livesLow NOTIFY changed)
    Q_PROPERTY(bool canRest READ canRest NOTIFY changed)
    // Per chapter: title, text, progress, unlocked, complete.
    Q_PROPERTY(QVariantList gates READ gates NOTIFY changed)
    Q_PROPERTY(QString schemaText READ schemaText NOTIFY changed)

public:
    explicit VizirirHomeScreenModel(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QString errorText() const { return m_error; }
    bool hasStatus() const { return m_status.has_value(); }
    QString heroLine() const;
    QString place() const { return m_status ? m_status->place : QString(); }
    QString goldText() const;
    QString livesText() const;
    bool livesLow() const { return m_status && m_status->lives <= 1; }
    bool canRest() const { return m_status && m_status->lives < VizirirWorld::maxLives; }
    QVariantList gates() const;
    QString schemaText() const;

    // Opens the world and reads status and progress, after the page's next frame.
    Q_INVOKABLE void load();
    // Pushes the chapter's map when its gate is still open.
    Q_INVOKABLE void enterChapter(int index);
    Q_INVOKABLE void rest();
    // The confirmed world reset.
    Q_INVOKABLE void resetWorld();

Q_SIGNALS:
    void changed();

private:
    void doLoad(quint64 generation);

    bool m_loading = true;
    QString m_error;
    std::optional<VizirirStatus> m_status;
    QSet<QString> m_completed;
    quint64 m_generation = 0;
};

class VizirirOverworldScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int chapterIndex READ chapterIndex WRITE setChapterIndex NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString blurb READ blurb NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Set when the world could not be opened or read; the page offers retry and a world reset.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasHero READ hasHero NOTIFY changed)
    Q_PROPERTY(QString goldText READ goldText NOTIFY changed)
    Q_PROPERTY(QString livesText READ livesText NOTIFY changed)
    Q_PROPERTY(bool livesLow READ livesLow NOTIFY changed)
    // Per quest: id, label, state ("locked", "completed" or "open").
    Q_PROPERTY(QVariantList markers READ markers NOTIFY changed)

public:
    explicit VizirirOverworldScreenModel(QObject *parent = nullptr);

    int chapterIndex() const { return int(m_chapter); }
    void setChapterIndex(int index);
    QString title() const;
    QString blurb() const;
    bool loading() const { return m_loading; }
    QString errorText() const { return m_error; }
    bool hasHero() const { return m_hero.has_value(); }
    QString goldText() const;
    QString livesText() const;
    bool livesLow() const { return m_hero && m_hero->lives <= 1; }
    QVariantList markers() const;

    // The map's size and the marker centres for the space the page gives it.
    Q_INVOKABLE double mapHeight(double availableHeight) const;
    Q_INVOKABLE QVariantList nodes(double width, double height) const;
    // top, bottom, path, band.
    Q_INVOKABLE QVariantMap theme(bool dark) const;

    // The texts first, then the world; again after a quest page returns.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openQuest(int index);
    // The confirmed chapter reset.
    Q_INVOKABLE void resetChapter();
    // The confirmed world reset, offered when the world cannot be read.
    Q_INVOKABLE void resetWorld();

Q_SIGNALS:
    void changed();

private:
    QList<AdventureQuest> quests() const;
    void doReload(quint64 generation);

    AdventureChapter m_chapter = AdventureChapter::ankunft;
    bool m_loading = true;
    QString m_error;
    std::optional<VizirirHero> m_hero;
    QSet<QString> m_completed;
    quint64 m_generation = 0;
};

class VizirirQuestScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString questId READ questId WRITE setQuestId NOTIFY questChanged)
    Q_PROPERTY(QString title READ title NOTIFY questChanged)
    Q_PROPERTY(QString story READ story NOTIFY questChanged)
    Q_PROPERTY(bool hasHint READ hasHint NOTIFY questChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY questChanged)
    Q_PROPERTY(QString schemaText READ schemaText NOTIFY questChanged)
    Q_PROPERTY(bool hintShown READ hintShown NOTIFY stateChanged)
    Q_PROPERTY(QString hintLabel READ hintLabel NOTIFY stateChanged)
    Q_PROPERTY(bool hasHero READ hasHero NOTIFY stateChanged)
    Q_PROPERTY(QString goldText READ goldText NOTIFY stateChanged)
    Q_PROPERTY(QString livesText READ livesText NOTIFY stateChanged)
    Q_PROPERTY(bool livesLow READ livesLow NOTIFY stateChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY stateChanged)
    // A tableView() map of SqlTaskScreenModel.
    Q_PROPERTY(QVariantMap result READ result NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // The message of the last check when it failed; empty otherwise.
    Q_PROPERTY(QString checkMessage READ checkMessage NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(bool overlayVisible READ overlayVisible NOTIFY stateChanged)
    Q_PROPERTY(QString overlayTitle READ overlayTitle NOTIFY stateChanged)
    Q_PROPERTY(QString overlayMessage READ overlayMessage NOTIFY stateChanged)
    Q_PROPERTY(bool downDialogOpen READ downDialogOpen NOTIFY stateChanged)

public:
    explicit VizirirQuestScreenModel(QObject *parent = nullptr);

    QString questId() const { return m_quest ? m_quest->id : QString(); }
    void setQuestId(const QString &id);
    QString title() const { return shown().title; }
    QString story() const { return shown().story; }
    bool hasHint() const { return !shown().hint.isEmpty(); }
    QString hint() const { return shown().hint; }
    QString schemaText() const;
    bool hintShown() const { return m_hintShown; }
    QString hintLabel() const;
    bool hasHero() const { return m_hero.has_value(); }
    QString goldText() const;
    QString livesText() const;
    bool livesLow() const { return m_hero && m_hero->lives <= 1; }
    bool hasResult() const { return m_result.has_value(); }
    QVariantMap result() const;
    QString errorText() const { return m_error.value_or(QString()); }
    QString checkMessage() const { return m_check && !m_check->ok ? m_check->message : QString(); }
    bool busy() const { return m_busy; }
    bool overlayVisible() const { return m_overlayVisible; }
    QString overlayTitle() const { return m_overlayTitle; }
    QString overlayMessage() const { return m_overlayMessage; }
    bool downDialogOpen() const { return m_downDialogOpen; }

    // The paid actions; each refuses at 0 lives with the down dialog.
    Q_INVOKABLE void run(const QString &statement);
    Q_INVOKABLE void check(const QString &statement);
    // Hides or shows a paid hint for free, else pays for it.
    Q_INVOKABLE void toggleHint();
    Q_INVOKABLE void closeDownDialog();
    // The success card's buttons: back to the map, stay, back to the SQL menu.
    Q_INVOKABLE void continueOnMap();
    Q_INVOKABLE void stay();
    Q_INVOKABLE void toSqlMenu();

    // How long a fall to 0 lives waits before the down dialog, so the hit is seen first.
    static constexpr int kDownDelayMs = 700;

Q_SIGNALS:
    void questChanged();
    void stateChanged();
    // A wrong answer cost a life: the page plays the hit effect with this text.
    void hit(const QString &text);

private:
    AdventureQuest shown() const;
    // True when the hero may act; else opens the down dialog.
    bool downGuard();
    void readHero();
    QCoro::Task<void> doCheck(QString statement);

    std::optional<AdventureQuest> m_quest;
    bool m_textsLoaded = false;
    std::optional<VizirirHero> m_hero;
    std::optional<SqlTableResult> m_result;
    std::optional<VizirirCheckResult> m_check;
    std::optional<QString> m_error;
    bool m_busy = false;
    bool m_hintShown = false;
    bool m_hintPaid = false;
    bool m_overlayVisible = false;
    QString m_overlayTitle;
    QString m_overlayMessage;
    bool m_downDialogOpen = false;
};

// The painted landscape under a chapter's markers: gradient, ground band and the winding path.
class VizirirMapPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // top, bottom, path, band: VizirirOverworldScreenModel::theme().
    Q_PROPERTY(QVariantMap theme READ theme WRITE setTheme NOTIFY changed)
    // The path's points (QPointF), top to bottom.
    Q_PROPERTY(QVariantList nodes READ nodes WRITE setNodes NOTIFY changed)

public:
    explicit VizirirMapPainter(QQuickItem *parent = nullptr);
    QVariantMap theme() const { return m_theme; }
    void setTheme(const QVariantMap &theme);
    QVariantList nodes() const { return m_nodes; }
    void setNodes(const QVariantList &nodes);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    QVariantMap m_theme;
    QVariantList m_nodes;
};

// The hit effect's values for the controller's value v (0..1), for the layer's bindings.
class VizirirHitTimeline : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(double fillOpacity READ fillOpacity NOTIFY changed)
    Q_PROPERTY(double slashProgress READ slashProgress NOTIFY changed)
    Q_PROPERTY(double intensity READ intensity NOTIFY changed)
    Q_PROPERTY(double textOpacity READ textOpacity NOTIFY changed)
    // Units the text has moved up: 28 + 72 × rise.
    Q_PROPERTY(double textLift READ textLift NOTIFY changed)
    Q_PROPERTY(int durationMs READ durationMs CONSTANT)

public:
    explicit VizirirHitTimeline(QObject *parent = nullptr);
    double value() const { return m_value; }
    void setValue(double value);
    double fillOpacity() const;
    double slashProgress() const;
    double intensity() const;
    double textOpacity() const;
    double textLift() const;
    int durationMs() const;

Q_SIGNALS:
    void changed();

private:
    double m_value = 0;
};

// The glowing slash of the hit effect, from (0.18 w, 0.28 h) towards (0.82 w, 0.62 h).
class VizirirSlashPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(double intensity READ intensity WRITE setIntensity NOTIFY changed)

public:
    explicit VizirirSlashPainter(QQuickItem *parent = nullptr);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    double intensity() const { return m_intensity; }
    void setIntensity(double intensity);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    double m_progress = 0;
    double m_intensity = 0;
};

// Plays the hit effect over the whole window of `context`, above what is shown, and returns at
// once; the effect takes no pointer input and removes itself after its run.
class VizirirHitFeedback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // The layer, or null without a window.
    static QQuickItem *present(QQuickItem *context, const QString &text);
    Q_INVOKABLE void show(QQuickItem *context, const QString &text) { present(context, text); }
};
