#pragma once

// The batch lock generator of a panel: the values every new lock shares, a name prefix, a
// start number and code and a count of 1 to 300; after a confirmation it creates the locks one
// request at a time, 50 ms apart (`LockGenerator`), shows the progress and then the tally with
// the server's reason for every refused lock. Closing the dialog stops the run: no further
// request goes out.

#include "core/model/server_record.h"
#include "core/websocket/scheduler.h"
#include "module/cabinet/model/lock_generator.h"

#include <QCoroTask>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class TextController;
}

namespace cabinet {

//! A ring filled to `progress` / `total`, the count in its centre; turning without a total.
class GeneratorRing final : public QWidget
{
    Q_OBJECT
public:
    explicit GeneratorRing(QWidget *parent = nullptr);
    void setProgress(int progress, int total);
    QString centreText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    int m_progress = 0;
    int m_total = 0;
    int m_angle = 0;
    int m_timer = 0;
};

class KilitOlusturucu final : public QWidget
{
    Q_OBJECT
public:
    explicit KilitOlusturucu(core::ServerRecord panel, LockGenerator::Create create = {},
                             std::shared_ptr<core::Scheduler> scheduler = {},
                             QWidget *parent = nullptr);
    ~KilitOlusturucu() override;

    widget::TextController *secureCode() const { return m_secureCode; }
    widget::TextController *prefix() const { return m_prefix; }
    widget::TextController *startNumber() const { return m_startNumber; }
    widget::TextController *startCode() const { return m_startCode; }
    widget::TextController *cardCode() const { return m_cardCode; }
    widget::TextController *count() const { return m_count; }
    void setFlags(bool isVip, bool showDirect, bool isRentable);
    void setGender(std::optional<core::ServerRecord> gender);

    const LockGenerator &generator() const { return *m_generator; }
    //! 0 the form, 1 the progress, 2 the result.
    int shownView() const;
    //! The checks, the confirmation and the run.
    QCoro::Task<> olustur();

private:
    QWidget *buildForm();
    QWidget *buildProgress();
    void showState();
    void fillResult();
    GeneratorTemplate shared() const;

    QString m_panelId;
    LockGenerator *m_generator;
    widget::TextController *m_secureCode;
    widget::TextController *m_prefix;
    widget::TextController *m_startNumber;
    widget::TextController *m_startCode;
    widget::TextController *m_cardCode;
    widget::TextController *m_count;
    bool m_isVip = false;
    bool m_showDirect = false;
    bool m_isRentable = false;
    std::optional<core::ServerRecord> m_gender;
    bool m_starting = false;

    QStackedWidget *m_stack = nullptr;
    GeneratorRing *m_ring = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_successTally = nullptr;
    QLabel *m_errorTally = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_percent = nullptr;
    QVBoxLayout *m_result = nullptr;
};

//! The share of `progress` in `total` as a whole percentage ("33%").
QString generatorPercent(int progress, int total);

} // namespace cabinet
