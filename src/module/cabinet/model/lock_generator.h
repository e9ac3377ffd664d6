#pragma once

// The batch lock generator's rules and its run: the checks of the security key and the count
// (1 to 300), the start values, the names of the new locks, and the run that creates them one
// request at a time, 50 ms apart through the scheduler, keeping the tally, and stopping as soon
// as its owner (the dialog) is gone or cancels it.

#include "core/model/rest_result.h"
#include "core/websocket/scheduler.h"
#include "module/cabinet/api/cabinet_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace cabinet {

inline constexpr int kMaxGeneratedLocks = 300;
inline constexpr std::chrono::milliseconds kGeneratorPause{50};

//! The count as typed, or the translation key of its refusal: a blank security key first
//! ("guvenlik_anahtari_bos_olamaz"), then a count that is not a whole number from 1
//! ("gecerli_adet_giriniz") or above 300 ("maksimum_300_kilit_olusturabilirsiniz").
struct GeneratorCheck
{
    int count = 0;
    QString refusalKey;
    bool ok() const { return refusalKey.isEmpty(); }
};
GeneratorCheck checkGenerator(const QString &secureCode, const QString &countText);
//! A start number or code: the trimmed text as a whole number, else 1.
int generatorStart(const QString &text);
//! "<prefix> <number>", or the text of "kilit" and the number without a prefix.
QString generatedLockName(const QString &prefix, int number);

//! What every new lock shares.
struct GeneratorTemplate
{
    QString panelId;
    QString secureCode;
    QString prefix;
    int startNumber = 1;
    int startCode = 1;
    QString cardCode;
    std::optional<QString> gender;
    bool isVip = false;
    bool showDirect = false;
    bool isRentable = false;
};
//! The fields of lock `index` of a run (number and order start + index, code start + index,
//! no member group).
KilitAlanlari generatedLock(const GeneratorTemplate &shared, int index);

//! One run of the generator.
class LockGenerator final : public QObject
{
    Q_OBJECT
public:
    using Create = std::function<QCoro::Task<core::RestResult>(QString panelId, KilitAlanlari)>;

    LockGenerator(Create create, std::shared_ptr<core::Scheduler> scheduler,
                  QObject *parent = nullptr);

    //! Creates `count` locks; completes when the run ends or was cancelled.
    QCoro::Task<> run(GeneratorTemplate shared, int count);
    //! No further request goes out; the one in flight is still counted.
    void cancel() { m_cancelled = true; }

    bool isRunning() const { return m_running; }
    bool isDone() const { return m_done; }
    int progress() const { return m_progress; }
    int total() const { return m_total; }
    int successCount() const { return m_success; }
    int errorCount() const { return m_errors; }
    const QStringList &errorLines() const { return m_errorLines; }
    const QString &statusText() const { return m_status; }

signals:
    void changed();

private:
    Create m_create;
    std::shared_ptr<core::Scheduler> m_scheduler;
    bool m_cancelled = false;
    bool m_running = false;
    bool m_done = false;
    int m_progress = 0;
    int m_total = 0;
    int m_success = 0;
    int m_errors = 0;
    QStringList m_errorLines;
    QString m_status;
};

} // namespace cabinet
