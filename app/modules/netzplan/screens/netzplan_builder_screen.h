#pragma once

#include "modules/netzplan/models/netzplan_builder_draft.h"
#include "widgets/line_layer_item.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QSizeF>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

// The network-plan builder: an activity table turned into a plan by the critical-path method,
// with typed times ("complete") or computed ones ("activitiesOnly"), a working draft kept in
// the preferences, named plans saved as files, a PDF page and the Gantt view.
class NetzplanBuilderScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString mode READ modeName NOTIFY changed)
    // [{key, id, label, duration, predecessors}] in table order; key stays with its row.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool canRemoveRow READ canRemoveRow NOTIFY rowsChanged)
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString criticalPathText READ criticalPathText NOTIFY changed)
    Q_PROPERTY(QString appBarTitle READ appBarTitle NOTIFY changed)
    Q_PROPERTY(QString planTitle READ planTitle NOTIFY changed)
    Q_PROPERTY(bool hasOpenFile READ hasOpenFile NOTIFY changed)
    Q_PROPERTY(bool pdfEnabled READ pdfEnabled NOTIFY changed)
    // [{id, label, duration, x, y, critical, faz … fp}] of the preview, in plan order.
    Q_PROPERTY(QVariantList previewNodes READ previewNodes NOTIFY changed)
    Q_PROPERTY(QSizeF previewSize READ previewSize NOTIFY changed)
    Q_PROPERTY(qreal panelHeight READ panelHeight NOTIFY changed)
    // Set by the page, for the PDF snack bar.
    Q_PROPERTY(QQuickItem *page MEMBER m_page)

public:
    static constexpr int kSaveDelayMs = 400;

    explicit NetzplanBuilderScreenModel(QObject *parent = nullptr);
    ~NetzplanBuilderScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;

    bool loaded() const { return m_loaded; }
    NetzplanBuilderMode mode() const { return m_mode; }
    QString modeName() const { return NetzplanBuilderDraft::modeName(m_mode); }
    QVariantList rows() const;
    bool canRemoveRow() const { return m_rows.size() >= 2; }
    bool hasPlan() const { return m_plan.has_value(); }
    QString errorText() const { return m_errorText; }
    QString criticalPathText() const;
    QString appBarTitle() const;
    QString planTitle() const { return m_title; }
    bool hasOpenFile() const { return m_currentFile.has_value(); }
    bool pdfEnabled() const;
    QVariantList previewNodes() const;
    QSizeF previewSize() const;
    qreal panelHeight() const { return std::min(previewSize().height() + 24, 480.0); }

    const std::optional<NetzplanPlan> &plan() const { return m_plan; }
    const NetzplanTimes &times() const { return m_times; }
    const NetzplanLayout &previewLayout() const { return m_layout; }
    bool savePending() const { return m_saveTimer.isActive(); }
    NetzplanBuilderDraft currentDraft() const;

    Q_INVOKABLE void setRowField(int index, const QString &field, const QString &text);
    Q_INVOKABLE void addRow();
    Q_INVOKABLE void removeRow(int index);
    Q_INVOKABLE void setMode(const QString &mode);
    // The main button; false (with the error text) when the table is no valid plan.
    Q_INVOKABLE bool generate();
    Q_INVOKABLE void fillSolutionTimes();
    Q_INVOKABLE void reset();
    // From the edit-times dialog: the six texts FAZ, FEZ, SAZ, SEZ, GP, FP; a text that is no
    // whole number leaves its value unset.
    Q_INVOKABLE void setNodeTimes(const QString &id, const QStringList &texts);
    Q_INVOKABLE QVariantMap nodeTimes(const QString &id) const;
    // Why a typed time reads as no number (TypedNumber), in the interface language; empty when it reads.
    Q_INVOKABLE QString timeProblem(const QString &text) const;
    // Saves under the name (the open plan's own file unless `saveAs`).
    Q_INVOKABLE void saveNamed(const QString &name, bool saveAs);
    // Lists the saved plans; the page gets savedPlansListed or a snack bar.
    Q_INVOKABLE void listSaved();
    Q_INVOKABLE void loadNamed(const QString &id, const QString &name);
    Q_INVOKABLE void deleteSaved(const QString &id);
    Q_INVOKABLE void exportPdf();
    Q_INVOKABLE QVariantList planActivities() const;
    // The immediate draft write (after saving and loading, and when the page closes).
    Q_INVOKABLE void persist();

Q_SIGNALS:
    void changed();
    void rowsChanged();
    // [{id, name, date}] newest first.
    void savedPlansListed(const QVariantList &plans);
    void saved();
    void loadedNamed();

private:
    struct Row {
        int key;
        NetzplanActivityRow fields;
    };
    bool tryGenerate(bool silent);
    void applyDraft(const NetzplanBuilderDraft &draft);
    void scheduleSave();
    void dropPlan();
    static QCoro::Task<void> runSave(QPointer<NetzplanBuilderScreenModel> self, NetzplanBuilderDraft draft,
                                     std::optional<QString> id, QString name);
    static QCoro::Task<void> runList(QPointer<NetzplanBuilderScreenModel> self);
    static QCoro::Task<void> runLoad(QPointer<NetzplanBuilderScreenModel> self, QString id, QString name);
    static QCoro::Task<void> runDelete(QPointer<NetzplanBuilderScreenModel> self, QString id);

    NetzplanBuilderMode m_mode = NetzplanBuilderMode::activitiesOnly;
    QList<Row> m_rows;
    int m_nextKey = 0;
    NetzplanTimes m_times;
    std::optional<NetzplanPlan> m_plan;
    NetzplanLayout m_layout;
    QString m_errorText;
    bool m_loaded = false;
    // False while a stored draft that could not be read stands in the preference: only the
    // learner's own change may replace it.
    bool m_autoSave = true;
    std::optional<QString> m_currentFile;
    QString m_title;
    QTimer m_saveTimer;
    QPointer<QQuickItem> m_page;
};

// The preview's arrows, critical ones red, in the scene graph.
class NetzplanPreviewLayer : public LineLayerItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NetzplanBuilderScreenModel *builder READ builder WRITE setBuilder NOTIFY settingsChanged)
    Q_PROPERTY(bool dark MEMBER m_dark NOTIFY settingsChanged)

public:
    explicit NetzplanPreviewLayer(QQuickItem *parent = nullptr);
    NetzplanBuilderScreenModel *builder() const { return m_builder; }
    void setBuilder(NetzplanBuilderScreenModel *builder);

Q_SIGNALS:
    void settingsChanged();

private:
    void refresh();

    QPointer<NetzplanBuilderScreenModel> m_builder;
    QMetaObject::Connection m_connection;
    bool m_dark = false;
};
