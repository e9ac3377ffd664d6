#pragma once

// The new-sale dialog (`YeniAbonelikSatisDialog`): one catalogue package sold to one member, or
// a member package renewed, from the member's packages tab. A header with the package's name, a
// body of three columns (terms; people, price and due date; payments) that stand one below the
// other when the form is narrower than 900 pixels, and a footer with cancel and save. The state
// is YeniAbonelikSatisState; the dialog draws it and hands every edit to it.

#include "core/model/server_record.h"
#include "module/abonelik/notifier/yeni_abonelik_satis_state.h"
#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace widget {
class BusySpinner;
class SParseDropDown;
class TextController;
} // namespace widget

namespace abonelik {

//! Columns of equal width side by side from `wideFrom` pixels of width on, else one below the
//! other in their order, each aligned at the top (mirrored right to left).
class SatisColumns : public QWidget
{
    Q_OBJECT
public:
    //! The form's three columns stand side by side from this width on.
    static constexpr int kWideFrom = 900;
    explicit SatisColumns(QList<QWidget *> columns, int wideFrom = kWideFrom,
                          QWidget *parent = nullptr);
    bool isSideBySide() const { return m_sideBySide; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(int width);
    QBoxLayout *m_layout;
    QList<QWidget *> m_columns;
    int m_wideFrom;
    bool m_sideBySide = true;
};

//! The dialog. Closes with true after a successful save, without a value otherwise.
class YeniAbonelikSatisDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    YeniAbonelikSatisDialog(QWidget *window, core::ServerRecord member, QJsonObject packet,
                            std::optional<QJsonObject> renewedPack);
    ~YeniAbonelikSatisDialog() override;

    //! Shows the dialog over `context`'s window with the app-wide branches and completes with
    //! true when the sale was saved. Matches YeniAbonelikEkleDialog::SaleDialogOpener.
    static QCoro::Task<bool> open(QWidget *context, QJsonObject packet,
                                  std::optional<QJsonObject> renewedPack,
                                  core::ServerRecord member);

    YeniAbonelikSatisState &state() { return *m_state; }
    //! Chooses the branch among `branches` and prepares the sale (open() passes the app-wide
    //! branch state; tests their own).
    QCoro::Task<> start(QList<core::ServerRecord> branches,
                        std::optional<core::ServerRecord> current);
    //! Runs the save as the save button does: checks, the debt confirmation, the request.
    QCoro::Task<> save();

    // What the user sees, for tests.
    QWidget *header() const { return m_header; }
    QLabel *titleLabel() const { return m_title; }
    QToolButton *closeButton() const { return m_close; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    //! The form's columns; null while the form is not shown.
    SatisColumns *columns() const { return m_columns; }
    //! The body's current face: the spinner, the error text, "hatali_paket_secim" or the form.
    QWidget *shownBody() const;
    QLabel *errorLabel() const { return m_errorLabel; }
    //! The text field of `input`; null while the form is not shown or the field is hidden.
    widget::TextController *controller(SatisInput input) const
    {
        return m_controllers.value(input);
    }
    QWidget *section(const QString &titleKey) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    //! What decides the form's structure; a change rebuilds the body, anything else is
    //! refreshed in place (so a field being typed in keeps its focus).
    struct Shape
    {
        int phase = 0;
        QList<SatisPayment> payments;
        bool dueFlag = false;
        QStringList choices;
        bool operator==(const Shape &) const = default;
    };
    Shape currentShape() const;
    void fitToWindow();
    void onStateChanged();
    void rebuildBody();
    void refresh();
    QWidget *buildForm();
    QWidget *leftColumn();
    QWidget *middleColumn();
    QWidget *rightColumn();
    QWidget *bottomSection();
    QWidget *vadeBlock();
    QWidget *summaryBlock();
    QWidget *paymentRow(int index, const SatisPayment &payment);
    QWidget *textField(SatisInput input, const QString &captionKey, bool number,
                       bool readOnly = false, const QString &hintKey = {});
    QWidget *field(const QString &captionKey, QWidget *control);
    QWidget *sectionCard(const QString &titleKey, const QString &icon, QWidget *content,
                         const QString &title = {});
    QWidget *banner(const QString &icon, const QColor &color, const QString &text);
    QWidget *buildFooter();
    void typed(SatisInput input, const QString &text);
    void addPayment();

    QPointer<YeniAbonelikSatisState> m_state;
    bool m_applying = false;
    std::optional<Shape> m_shape;
    QWidget *m_header = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_close = nullptr;
    QStackedWidget *m_bodyStack = nullptr;
    QWidget *m_loading = nullptr;
    QLabel *m_errorLabel = nullptr;
    QLabel *m_noPackage = nullptr;
    QScrollArea *m_scroll = nullptr;
    SatisColumns *m_columns = nullptr;
    QWidget *m_footerWarning = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    widget::BusySpinner *m_saveSpinner = nullptr;
    QHash<SatisInput, widget::TextController *> m_controllers;
    QHash<QString, QWidget *> m_sections;
    widget::TextController *m_startController = nullptr;
    widget::TextController *m_endController = nullptr;
    widget::TextController *m_dueController = nullptr;
    widget::TextController *m_orderController = nullptr;
    widget::TextController *m_noteController = nullptr;
    widget::TextController *m_evrakController = nullptr;
    QWidget *m_renewalBanner = nullptr;
    QWidget *m_pastBanner = nullptr;
    QWidget *m_vadeSection = nullptr;
    QLabel *m_netCell = nullptr;
    QLabel *m_collectedCell = nullptr;
    QLabel *m_remainingCell = nullptr;
    QWidget *m_remainingBox = nullptr;
    QHash<SatisInput, QLabel *> m_errors;
};

} // namespace abonelik
