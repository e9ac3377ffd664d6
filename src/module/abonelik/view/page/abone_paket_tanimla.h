#pragma once

// `AbonePaketTanimla`: the sale page. It sells one catalogue package to one member (or, in
// upgrade mode, replaces a member package): the branch, the package terms with price, discount,
// campaign and currency, the payments and instalments, the monthly card plan, the settings, the
// totals, the lead and the save.
//
// The page shows the state of `AbonePaketTanimlaNotifier` and hands every input to it; the
// state reads typed texts and refuses what does not read, and the page shows the refusal beside
// the field. The form is built once per loaded branch and afterwards only brought up to date,
// so a field being typed in keeps its text and focus.

#include "core/model/server_record.h"
#include "module/abonelik/notifier/abone_paket_tanimla_notifier.h"
#include "module/abonelik/view/page/sale_payments_section.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace abonelik {

//! What the sale page is opened with; fixed for the page's life.
struct SaleEntry
{
    //! The catalogue package to sell (in upgrade mode: the package to upgrade to).
    QJsonObject packet;
    //! The member (class "_User"); none in upgrade mode.
    std::optional<core::ServerRecord> customer;
    bool yukseltme = false;
    //! The member package being upgraded; upgrade mode only.
    std::optional<QJsonObject> eskiPaket;
};

class AbonePaketTanimla : public QWidget
{
    Q_OBJECT
public:
    //! What a save came to; the page's own save calls the state's `kaydet`.
    using Saver = std::function<QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome>()>;

    //! Creates its state unless one is given (the page takes it over), runs the sale defaults
    //! and takes the app's branches: a sole branch, else the app's current branch, is chosen.
    explicit AbonePaketTanimla(SaleEntry entry, AbonePaketTanimlaNotifier *state = nullptr,
                               QWidget *parent = nullptr);
    ~AbonePaketTanimla() override;

    //! The first load (the branch query when a branch is chosen), not waited for.
    void start();
    //! Opens the page with the framework's app bar and waits: true when a sale was saved.
    static QCoro::Task<bool> open(QWidget *context, SaleEntry entry);

    AbonePaketTanimlaNotifier &notifier() const { return *m_state; }
    //! Replaces what the save sends (tests); by default the state's `kaydet`.
    void setSaver(Saver saver) { m_saver = std::move(saver); }
    //! The "kaydet" button as its press runs it: a success closes the page with true.
    QCoro::Task<> save();

    // What is shown now, for tests and renders.
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *loadingLayer() const { return m_loadingLayer; }
    //! The form (left and right column), or null while it is not shown.
    QWidget *form() const { return m_form; }
    QWidget *leftColumn() const { return m_left; }
    QWidget *rightColumn() const { return m_right; }
    //! The failed branch query's panel, or null.
    QWidget *errorPanel() const { return m_errorPanel; }
    QWidget *retryButton() const { return m_retry; }
    //! The branch drop-down, or null (one branch only).
    widget::SParseDropDown *branchDropDown() const { return m_branchDrop; }
    SalePaymentsSection *paymentsSection() const { return m_payments; }
    //! A row or part of the form by its object name ("saleCurrencyRow", "saleRateRow",
    //! "saleFloorWarning", "saleSaveButton", ...), or null.
    QWidget *part(const QString &objectName) const;
    //! The text input of a field ("salePrice", "saleDiscountAmount", ...), or null.
    QLineEdit *input(const QString &objectName) const;
    //! The refusal shown under a field ("salePriceError", ...): "" when none is shown.
    QString shownError(const QString &objectName) const;
    //! A visible part: shown in the form as it stands.
    bool isShown(const QString &objectName) const;

signals:
    //! The sale was booked; the page is closing with true.
    void saved();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Mode { None, BranchOnly, Error, Spinner, Form };

    void scheduleSync();
    void sync();
    Mode currentMode() const;
    QString formSignature() const;
    void rebuildBody(Mode mode);
    QWidget *buildBranchRow(QWidget *parent);
    QWidget *buildErrorPanel(QWidget *parent);
    QWidget *buildForm(QWidget *parent);
    QWidget *buildPackageCard(QWidget *parent);
    QWidget *buildSettingsCard(QWidget *parent);
    QWidget *buildRightColumn(QWidget *parent);
    QWidget *buildPreviousPackages(QWidget *parent);
    void syncForm();
    void retryQuery();

    // Bound inputs: the state's value written back unless the field is being typed in or
    // holds a refused text.
    struct BoundText
    {
        QPointer<widget::TextController> text;
        QPointer<QLineEdit> editor;
        std::function<QString()> value;
        std::function<bool()> refused;
    };
    widget::TextController *bindText(const QString &name, std::function<QString()> value,
                                     std::function<bool()> refused = {});
    void typedInto(const QString &name);
    QLabel *errorLine(const QString &objectName, QWidget *parent);
    void setError(const QString &objectName, const QString &text);

    AbonePaketTanimlaNotifier *m_state;
    SaleEntry m_entry;
    Saver m_saver;
    bool m_saving = false;
    bool m_syncPending = false;
    Mode m_mode = Mode::None;
    QString m_signature;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_bodyHost = nullptr;
    QVBoxLayout *m_bodyColumn = nullptr;
    QPointer<QWidget> m_body;
    QWidget *m_loadingLayer = nullptr;
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
    QPointer<QWidget> m_errorPanel;
    QPointer<QWidget> m_retry;
    QPointer<widget::SParseDropDown> m_branchDrop;
    QPointer<SalePaymentsSection> m_payments;

    QHash<QString, BoundText> m_texts;
    QString m_typing;
    //! The drop-downs and the choice each shows, brought up to date by the sync.
    struct BoundDrop
    {
        QPointer<widget::SParseDropDown> drop;
        std::function<QList<core::ServerRecord>()> items;
        std::function<std::optional<core::ServerRecord>()> selected;
        QString shownId;
    };
    QList<BoundDrop> m_drops;
    QPointer<widget::SCheckbox> m_buyingBox;
    QPointer<widget::SCheckbox> m_sellingBox;
    QString m_sessionError;
    //! A save was refused for a missing representative or lead category: the refusal stays
    //! under that drop-down until the choice is made.
    bool m_leadRefused = false;
};

//! The sale page for `member` and the catalogue package `packet`, loading at once.
QWidget *createAbonePaketTanimlaPage(const core::ServerRecord &member, const QJsonObject &packet);

} // namespace abonelik
