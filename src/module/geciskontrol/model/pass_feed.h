#pragma once

// The live list of the latest turnstile passes: how a pushed pass becomes a record, how it moves
// the occupancy counters, how many passes are kept and when a reconnect reloads. The rules are
// plain functions and values; `PassFeedModel` is the one list model over them, shared by the
// right-bar tab and the home screens' twin of it.

#include "core/model/server_record.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <optional>

namespace geciskontrol {

//! "[LastPassWidget] ..." lines: the module key of a push, reloads, dropped pushes.
Q_DECLARE_LOGGING_CATEGORY(lcPassFeed)
//! The pushed pass values themselves (names, packages, person maps). Debug only, off by default.
Q_DECLARE_LOGGING_CATEGORY(lcPassFeedPayload)

//! The WebSocket module key under which the server pushes a pass.
inline constexpr QLatin1StringView kPassFeedKey{"geciskontrol-update"};
//! The class a pushed pass without "__className" gets.
inline constexpr QLatin1StringView kPushedPassClass{"GecisKontrol"};
//! The newest passes the list keeps.
inline constexpr int kPassFeedLimit = 50;

//! The facility's occupancy: whole numbers, never below 0.
struct Occupancy
{
    int femaleCount = 0;
    int maleCount = 0;
    int totalInside = 0;

    friend bool operator==(const Occupancy &, const Occupancy &) = default;
};

//! A counter as the server sends it: the whole number its text form reads as, 0 when that
//! fails, and never below 0 ("3", 3 and 3.0 give 3; "3,5", true and null give 0).
int readPassCount(const QJsonValue &value);
//! The "tesisYogunluk" map ("female_count", "male_count", "total_inside"); zeros when absent.
Occupancy readOccupancy(const QJsonValue &tesisYogunluk);
//! A switch read leniently: true, the number 1, or "1"/"true" in any case.
bool passFlagOn(const QJsonValue &value);

//! The occupancy after `pass` (a pushed value): an entry ("data"."direction" "in") adds one
//! inside and one to the gender of "data"."gender" ("f" or "m"), an exit takes them away; each
//! counter stays at 0 or above. A refused attempt ("onError"), a pass without "data" or without
//! a direction, and any other direction leave the counters as they are.
Occupancy countPass(Occupancy occupancy, const QJsonObject &pass);

//! A pushed value as a server record: a map, of class "GecisKontrol" when it names none.
//! Null and undefined values give no record and no error; anything else that is not a map, or a
//! "__className" that is not a text, gives no record and sets `error` (without the value).
std::optional<core::ServerRecord> passRecordFromPush(const QJsonValue &value, QString *error);

//! What a pass entry shows, read once from its record.
struct PassEntry
{
    enum class Direction { in, out, other };

    core::ServerRecord record;
    //! False for a record without a "data" map: its entry is an empty box.
    bool hasData = false;
    //! "onError": a refused attempt.
    bool refused = false;
    //! "direction" of the record (the arrow); "data"."direction" drives only the counters.
    Direction direction = Direction::other;
    QString name;
    QString avatar;
    //! "data"."person"."objectId"; empty when unknown (the name then opens nothing).
    QString personId;
    //! What keeps a picture with its person when the list shifts: the person's id, else the
    //! name, else "unknown".
    QString pictureKey;
    //! The name of the entry of "data"."packets" whose "packId" is the record's "userPackId".
    QString packageName;
    //! "data"."error_message"; shown for a refused attempt only.
    QString errorMessage;
    QString deviceName;
    //! "createdAt" in local time; invalid when absent or unreadable.
    QDateTime createdAt;
};

//! The entry of one pass record.
PassEntry readPassEntry(const core::ServerRecord &record);
//! "HH:mm" of the pass in local time; of `now` when the pass has no readable time.
QString passTimeText(const PassEntry &entry, const QDateTime &now = QDateTime::currentDateTime());

//! The server's starting state: the counters and the passes, newest first, at most the limit.
struct PassFeedState
{
    QList<PassEntry> passes;
    Occupancy occupancy;
};
//! The result map of "son-gecisler": "tesisYogunluk" and "sonGecisler" (maps only; absent
//! counts as empty). Beyond the limit the oldest are left out.
PassFeedState readPassFeed(const QJsonValue &resultMap);

//! What one push did.
enum class PushOutcome {
    added,   //!< a new first entry (and the counters counted)
    ignored, //!< a null value: nothing changed
    dropped, //!< not a pass: nothing changed, the reason is logged
};
//! Applies one pushed value to `state`: the record first, the counters counted, the oldest
//! beyond the limit dropped. `error` receives the reason of a drop.
PushOutcome applyPush(PassFeedState &state, const QJsonValue &value, QString *error = nullptr);

//! The reconnect edge: a reload is due when the connection comes up after it was not up.
class ReconnectEdge
{
public:
    //! The flag seen when the notifier was attached; no reload for it.
    void reset(bool connected) { m_last = connected; }
    //! True only when `connected` is true and the last flag seen was not.
    bool update(bool connected)
    {
        const bool edge = connected && !m_last;
        m_last = connected;
        return edge;
    }
    bool last() const { return m_last; }

private:
    bool m_last = false;
};

//! The passes, newest first, and the occupancy: the one list the live pass views paint.
class PassFeedModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        HasDataRole = Qt::UserRole + 1, //!< bool
        RefusedRole,                    //!< bool
        DirectionRole,                  //!< `PassEntry::Direction` as int
        AvatarRole,                     //!< stored picture path
        PersonIdRole,                   //!< the person's objectId
        PictureKeyRole,                 //!< see PassEntry::pictureKey
        PackageRole,                    //!< the package the pass used
        ErrorRole,                      //!< reason of a refused attempt
        DeviceRole,                     //!< the turnstile's name
        TimeTextRole,                   //!< passTimeText()
    };

    using QAbstractListModel::QAbstractListModel;

    //! Replaces the passes and the counters (a load).
    void setState(PassFeedState state);
    //! Applies a pushed value as applyPush() does, as one insert (and one removal when the
    //! list was full).
    PushOutcome push(const QJsonValue &value, QString *error = nullptr);

    const Occupancy &occupancy() const { return m_state.occupancy; }
    const QList<PassEntry> &passes() const { return m_state.passes; }
    const PassEntry &entry(int row) const { return m_state.passes.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    //! Display role: the name.
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void occupancyChanged();

private:
    PassFeedState m_state;
};

} // namespace geciskontrol
