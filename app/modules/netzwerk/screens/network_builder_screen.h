#pragma once

#include "modules/netzwerk/models/builder_canvas.h"
#include "modules/netzwerk/models/network_models.h"
#include "modules/netzwerk/models/network_run_sim.h"
#include "modules/netzwerk/models/pc_actions.h"
#include "modules/netzwerk/services/network_store.h"
#include "modules/netzwerk/widgets/device_editor.h"
#include "utils/seeded_random.h"
#include "utils/vel_edit_history.h"

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

class NetworkBuilderScreenModel;

// The device nodes of the canvas, one row per device in drawing order. A move changes one row;
// only adding or removing devices rebuilds the list, so node items survive a drag.
class BuilderDeviceListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { IdRole = Qt::UserRole + 1, TypeRole, NameRole, XRole, YRole, MainRole, SubRole, BadgeRole, HighlightedRole };

    explicit BuilderDeviceListModel(NetworkBuilderScreenModel *owner);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void sync();
    void positionChanged(const QString &id);

private:
    NetworkBuilderScreenModel *m_owner;
    QStringList m_ids;
};

// The network builder page: the edited network, its history, the cable drag, the console, the
// network files and the answer inside an exam. The canvas painter and the device nodes read
// the network from here; every decision is made here.
class NetworkBuilderScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY setupChanged)
    Q_PROPERTY(QVariant seed READ seed WRITE setSeed NOTIFY setupChanged)
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY setupChanged)
    Q_PROPERTY(QVariant reviewState READ reviewStateValue WRITE setReviewState NOTIFY setupChanged)
    Q_PROPERTY(bool reviewRevealSolution READ reviewRevealSolution WRITE setReviewRevealSolution NOTIFY setupChanged)
    Q_PROPERTY(bool isSandbox READ isSandbox NOTIFY setupChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool hasSaveId READ hasSaveId NOTIFY changed)
    Q_PROPERTY(QString scenarioTitle READ scenarioTitle NOTIFY changed)
    Q_PROPERTY(QString scenarioDescription READ scenarioDescription NOTIFY changed)
    Q_PROPERTY(QObject *devices READ devices CONSTANT)
    // The canvas, reaching out to devices of a loaded network that stand outside it.
    Q_PROPERTY(QRectF canvasArea READ canvasArea NOTIFY changed)
    Q_PROPERTY(int deviceCount READ deviceCount NOTIFY changed)
    Q_PROPERTY(QVariantList cables READ cables NOTIFY changed)
    Q_PROPERTY(QStringList consoleLines READ consoleLines NOTIFY consoleChanged)
    Q_PROPERTY(bool showIps READ showIps WRITE setShowIps NOTIFY changed)
    Q_PROPERTY(int panelTab READ panelTab WRITE setPanelTab NOTIFY changed)
    Q_PROPERTY(bool panLocked READ panLocked NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString linkFromId READ linkFromId NOTIFY changed)
    Q_PROPERTY(int linkFromSide READ linkFromSide NOTIFY changed)
    Q_PROPERTY(QString hoverId READ hoverId WRITE setHoverId NOTIFY changed)
    Q_PROPERTY(QString hintLine READ hintLine NOTIFY changed)
    Q_PROPERTY(bool hintEmphasis READ hintEmphasis NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QVariantList savedNetworks READ savedNetworks NOTIFY savedNetworksChanged)
    Q_PROPERTY(bool savedNetworksBusy READ savedNetworksBusy NOTIFY savedNetworksChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    // The working copy of the open device dialog, or null.
    Q_PROPERTY(QObject *editor READ editor NOTIFY editorChanged)
    // The network run, the ping playback and the console.
    Q_PROPERTY(int runSpeed READ runSpeed WRITE setRunSpeed NOTIFY runChanged)
    Q_PROPERTY(QString speedNote READ speedNote NOTIFY runChanged)
    Q_PROPERTY(bool flowsBusy READ flowsBusy NOTIFY runChanged)
    Q_PROPERTY(QString activityLine READ activityLine NOTIFY runChanged)
    Q_PROPERTY(QString runBannerText READ runBannerText NOTIFY runChanged)
    Q_PROPERTY(bool simPlaying READ simPlaying NOTIFY pingChanged)
    Q_PROPERTY(bool hasPingResult READ hasPingResult NOTIFY pingChanged)
    Q_PROPERTY(QString pingMessage READ pingMessage NOTIFY pingChanged)
    Q_PROPERTY(QColor pingColor READ pingColor NOTIFY pingChanged)
    Q_PROPERTY(QVariantList timeline READ timeline NOTIFY pingChanged)
    Q_PROPERTY(int simStep READ simStep NOTIFY pingChanged)
    Q_PROPERTY(QString pingSourceId READ pingSourceId NOTIFY changed)
    // Colours that carry meaning on the run's views (console, signals, results).
    Q_PROPERTY(QVariantMap runColors READ runColors CONSTANT)

public:
    explicit NetworkBuilderScreenModel(QObject *parent = nullptr);
    ~NetworkBuilderScreenModel() override;

    void classBegin() override {}
    void componentComplete() override;

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    QVariant seed() const { return m_seed; }
    void setSeed(const QVariant &seed);
    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);
    QVariantMap reviewState() const { return m_reviewState; }
    QVariant reviewStateValue() const { return m_reviewState; }
    // A stored answer document; null or an empty map for none.
    void setReviewState(const QVariant &state);
    bool reviewRevealSolution() const { return m_reveal; }
    void setReviewRevealSolution(bool reveal);
    bool isSandbox() const { return m_kind != QStringLiteral("task"); }

    bool locked() const;
    QString title() const { return m_doc.title; }
    bool hasSaveId() const { return m_saveId.has_value(); }
    std::optional<QString> saveId() const { return m_saveId; }
    QString scenarioTitle() const { return m_doc.scenario.title; }
    QString scenarioDescription() const { return m_doc.scenario.description; }
    QObject *devices() { return &m_deviceList; }
    int deviceCount() const { return int(m_doc.devices.size()); }
    QRectF canvasArea() const { return BuilderCanvas::canvasArea(m_doc); }
    QVariantList cables() const;
    QStringList consoleLines() const { return m_console; }
    bool showIps() const { return m_showIps; }
    void setShowIps(bool on);
    int panelTab() const { return m_panelTab; }
    void setPanelTab(int tab);
    bool panLocked() const { return m_panLocked; }
    bool running() const { return m_run.running(); }
    QString linkFromId() const { return m_linkFrom ? m_linkFrom->deviceId : QString(); }
    int linkFromSide() const { return m_linkFrom ? int(m_linkFrom->side) : -1; }
    std::optional<QPointF> linkDragEnd() const { return m_linkDragEnd; }
    QString hoverId() const { return m_hoverId; }
    void setHoverId(const QString &id);
    QString hintLine() const;
    bool hintEmphasis() const { return running() || m_pingSourceId.has_value(); }
    int revision() const { return m_revision; }
    QVariantList savedNetworks() const { return m_saved; }
    bool savedNetworksBusy() const { return m_savedBusy; }
    bool busy() const { return m_busy; }
    // The canvas's mark for the active or chosen thing.
    static QColor accent() { return QColor(0xFF0091FCu); }

    const NetworkSaveDocument &document() const { return m_doc; }
    // The PC desktop edits a PC's programs in place and then calls deviceEdited.
    NetworkSaveDocument &mutableDocument() { return m_doc; }
    void deviceEdited() { touch(); }

    int runSpeed() const { return int(m_run.speed()); }
    void setRunSpeed(int speed);
    QString speedNote() const;
    bool flowsBusy() const { return m_run.flowsBusy(); }
    QString activityLine() const;
    QString runBannerText() const;
    const NetworkRunner &run() const { return m_run; }
    bool simPlaying() const { return m_ping.playing(); }
    const PingPlayback &pingPlayback() const { return m_ping; }
    bool hasPingResult() const { return m_hasPingResult; }
    QString pingMessage() const { return m_hasPingResult ? m_pingResult.message : QString(); }
    QColor pingColor() const;
    QVariantList timeline() const;
    int simStep() const { return m_ping.step(); }
    QString pingSourceId() const { return m_pingSourceId.value_or(QString()); }
    static QVariantMap runColors();
    std::optional<QString> pingFromId() const { return m_pingFromId; }
    std::optional<QString> pingToId() const { return m_pingToId; }

    Q_INVOKABLE void startNetworkRun();
    Q_INVOKABLE void stopNetworkRun();
    // A tap on a device node: the PC action sheet, an editor, or the ping target.
    Q_INVOKABLE void deviceTap(const QString &id);
    // The entries of a PC's action sheet (keys key, icon, title, subtitle, enabled).
    Q_INVOKABLE QVariantList pcActions(const QString &pcId) const;
    Q_INVOKABLE void choosePcAction(const QString &pcId, const QString &key);
    Q_INVOKABLE void runPingBetween(const QString &sourceId, const QString &targetId);
    Q_INVOKABLE void clearConsole();
    QString highlightDeviceId() const { return m_highlightDeviceId; }
    std::optional<int> highlightIface() const { return m_highlightIface; }
    bool isHighlighted(const QString &id) const;

    // Canvas editing; each does nothing on a locked page.
    Q_INVOKABLE void addDevice(const QString &type, qreal centreX, qreal centreY);
    Q_INVOKABLE void addDeviceFromPalette(const QString &type) { addDevice(type, 700, 450); }
    Q_INVOKABLE void beginDeviceDrag(const QString &id);
    Q_INVOKABLE void moveDevice(const QString &id, qreal dx, qreal dy);
    Q_INVOKABLE void endDeviceDrag();
    // The arrow keys on a focused device: false when there is nothing to move.
    Q_INVOKABLE bool nudgeDevice(const QString &id, qreal dx, qreal dy);
    Q_INVOKABLE void cancelDeviceDrag();
    Q_INVOKABLE void removeDevice(const QString &id);
    Q_INVOKABLE void startLinkDrag(const QString &id, int side);
    // The pointer in canvas coordinates (the view converts it, undoing pan and zoom).
    Q_INVOKABLE void updateLinkDrag(qreal x, qreal y);
    Q_INVOKABLE void endLinkDrag();
    // Enter on a port: starts a cable there, or ends the cable begun on another device's port
    // (on the same device it is dropped).
    Q_INVOKABLE void linkPortByKey(const QString &id, int side);
    Q_INVOKABLE void cancelLinkDrag();
    Q_INVOKABLE void canvasTap(qreal x, qreal y);
    Q_INVOKABLE void removeCableAt(int index);
    Q_INVOKABLE void clearCables();
    Q_INVOKABLE QColor portColor(const QString &id, int side) const;
    Q_INVOKABLE bool portHighlighted(const QString &id, int side) const;
    Q_INVOKABLE bool portsVisible(const QString &id) const;

    Q_INVOKABLE void undo(bool textFieldHasFocus = false);
    Q_INVOKABLE void redo(bool textFieldHasFocus = false);
    // After the reset was confirmed.
    Q_INVOKABLE void newScenario();

    // Whether saving asks for a name first.
    Q_INVOKABLE bool saveNeedsName(bool saveAs) const { return saveAs || !m_saveId; }
    // With `thenClose` a successful save asks the page to close (closeRequested).
    Q_INVOKABLE void save(const QString &name, bool saveAs, bool thenClose = false);
    // Whether leaving would drop work: the network differs from the one last saved, opened or
    // started with. Embedded and read-only pages hold nothing to lose.
    Q_INVOKABLE bool hasUnsavedChanges() const;
    Q_INVOKABLE bool hasContent() const { return !m_doc.devices.isEmpty() || !m_doc.links.isEmpty(); }
    Q_INVOKABLE void refreshSavedNetworks();
    Q_INVOKABLE void openSaved(const QString &id, const QString &name);
    Q_INVOKABLE void deleteSaved(const QString &id);

    Q_INVOKABLE QString examAnswer() const;

    // Device dialogs. A tap on a router, switch or hub opens its editor (PC taps belong to the
    // PC actions); a double tap opens any device's editor, or a running PC's desktop.
    Q_INVOKABLE void deviceDoubleTapped(const QString &id);
    Q_INVOKABLE void editDevice(const QString &id);
    // Also reached from a PC's actions and desktop, while the network runs too.
    Q_INVOKABLE void editPc(const QString &id);
    // "save", "delete" or "" (cancel). Always true: the dialog closes.
    Q_INVOKABLE bool finishEditor(const QString &result);
    // The closed dialog no longer shows the copy.
    Q_INVOKABLE void releaseEditor(QObject *editor);
    QObject *editor() const;
    void setIfaceHighlight(const QString &id, int iface);
    void clearIfaceHighlight();

    // The network in place of the current one, as opening a file or a review does.
    void applyDocument(const NetworkSaveDocument &doc, std::optional<QString> saveId);
    void appendConsole(const QString &message);
    // Tests: the page as it stands after its first frame.
    void startForTests() { start(); }
    void setRunningForTests(bool on)
    {
        m_run.setRunningForTests(on);
        touch(false);
    }

Q_SIGNALS:
    void setupChanged();
    void changed();
    void consoleChanged();
    // The cable layer needs a repaint (a node moved, the dragged cable's end moved).
    void canvasChanged();
    void savedNetworksChanged();
    // The open dialog may close: the chosen file was read.
    void openFinished();
    // Saving finished (ok or not).
    void saveFinished(bool ok);
    // Saved as asked before leaving: the page goes.
    void closeRequested();
    void editorChanged();
    void runChanged();
    void pingChanged();
    // The page opens these for a device.
    void pcActionsRequested(const QString &id);
    void pcDesktopRequested(const QString &id);

private:
    void start();
    void applyReview();
    void remember();
    void restoreFromHistory(const NetworkSaveDocument &doc);
    void touch(bool structural = true);
    void markClean();
    void clearLinkDrag();
    bool blockChangesWhileRunning();
    QString lang() const;
    QString defaultTitle() const;
    NetworkScenario drawScenario();

    void openEditor(DeviceEditor *editor);

    QCoro::Task<void> saveTask(QString name, bool saveAs, bool thenClose);
    QCoro::Task<void> listTask();
    QCoro::Task<void> openTask(QString id, QString name);
    QCoro::Task<void> deleteTask(QString id);

    friend class BuilderDeviceListModel;

    QString m_kind = QStringLiteral("sandbox");
    QVariant m_seed;
    bool m_embedded = false;
    QVariantMap m_reviewState;
    bool m_reveal = false;
    bool m_started = false;
    bool m_scopeReview = false;

    std::optional<SeededRandom> m_rng;
    NetworkSaveDocument m_doc;
    std::optional<QString> m_saveId;
    // The network as last saved, opened or started, for hasUnsavedChanges.
    std::string m_cleanJson;
    VelEditHistory m_history;
    QStringList m_console;
    bool m_showIps = false;
    int m_panelTab = 0;
    bool m_panLocked = false;
    bool m_deviceDragActive = false;
    std::optional<BuilderCanvas::PortRef> m_linkFrom;
    std::optional<QPointF> m_linkDragEnd;
    QString m_hoverId;
    std::optional<QString> m_pingSourceId;
    std::optional<QString> m_pingFromId;
    std::optional<QString> m_pingToId;
    bool m_hasPingResult = false;
    PingResult m_pingResult;
    QString m_highlightDeviceId;
    std::optional<int> m_highlightIface;
    int m_revision = 0;
    QVariantList m_saved;
    bool m_savedBusy = false;
    bool m_busy = false;
    BuilderDeviceListModel m_deviceList;
    QPointer<DeviceEditor> m_editor;
    NetworkRunner m_run;
    PingPlayback m_ping;
};
