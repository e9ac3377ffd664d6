#pragma once

// The collection and payment entry page (`TahsilatEklePage`): the branch, the direction (balance
// mode), the date (with "tarihDuzenler"), the amount, the payment source, the currency and rate,
// the spread over the member's open instalments, the note and the accrual type, with one save
// button below. It lives in a dialog its opener shows through `TahsilatEklePage::open`, and
// closes that dialog with true after a successful save.
//
// The state is TahsilatEklePageNotifier. A change of what the form holds (a load, the direction,
// the currency, the distribution switches) builds the form again; typing only refreshes the
// totals and converted lines in place, so the field being typed in keeps its focus.

#include "core/model/server_record.h"
#include "module/finans/notifier/page/tahsilat_notifier.h"
#include "module/finans/view/widget/entry_form_frame.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace widget {
class ResponsiveTable;
class SButton;
} // namespace widget

namespace finans {

//! `TahsilatEklePage`: see the top of this file.
class TahsilatEklePage : public QWidget
{
    Q_OBJECT
public:
    explicit TahsilatEklePage(TahsilatEkleArgs args, QWidget *parent = nullptr);
    ~TahsilatEklePage() override;

    //! Shows the page in a dialog over `context`'s window, titled by the translation of
    //! `titleKey` ("siparise_nakit_ekle", "bakiye_yukle", "taksite_odeme_ekle",
    //! "bakiye_ekle_cikar") and at most 1200 pixels wide, opened with the application's branch
    //! state. Completes with true when a collection or payment was booked, false otherwise.
    static QCoro::Task<bool> open(QWidget *context, TahsilatEkleArgs args, QString titleKey);

    TahsilatEklePageNotifier &notifier() { return *m_notifier; }
    QSize sizeHint() const override;

    //! The opening loads over `branches` and the application's selected branch (open() passes
    //! the branch state; tests their own).
    QCoro::Task<> start(QList<core::ServerRecord> branches,
                        std::optional<core::ServerRecord> current);
    //! The save button: checks, the request, then the dialog closes with true on success; a
    //! refusal or failure is told in a toast and the form keeps its values.
    QCoro::Task<> save();

    // What the user sees, for tests.
    //! The save button; null while it is not shown.
    widget::SButton *saveButton() const;
    //! "meblagya_uygula"; null while the instalment table is not shown.
    QPushButton *applyToAmountButton() const;
    widget::ResponsiveTable *instalmentTable() const;
    //! The notice shown in place of the form or of its instalment section: the branch refusal
    //! or the instalment its branch does not list; null when neither shows.
    QLabel *notice() const;
    //! The failed-load view with its retry; null unless a load failed.
    QWidget *errorView() const;
    widget::SButton *retryButton() const;
    bool showsSpinner() const;
    QLabel *toBalanceLabel() const;
    QLabel *toInstalmentsLabel() const;
    //! A form row by its label key ("sube", "islem", "tarih", "tutar", "doviz", "kur",
    //! "vadeler", "aciklama", "tahakkuk_tur_id"); null when the row is not shown.
    QWidget *row(const QString &key) const;

signals:
    //! A collection or payment was booked (the dialog is closing).
    void saved();

private:
    //! What decides the form's widgets; a change rebuilds, anything else refreshes in place.
    struct Shape
    {
        EntryFormShape form;
        QString direction;
        bool distribute = false;
        bool onlyNearest = true;
        QList<bool> applied;
        qsizetype instalments = 0;
        bool refused = false;
        bool instalmentMissing = false;
        bool operator==(const Shape &) const = default;
    };
    Shape currentShape() const;
    void onChanged();
    void rebuild();
    void refresh();
    void buildForm();
    //! A notice in the error colour, kept as `notice()`.
    QLabel *noticeLabel(const QString &text, QWidget *parent);
    QWidget *directionControl(QWidget *parent);
    QWidget *dateControl(QWidget *parent);
    QWidget *amountControl(QWidget *parent);
    QWidget *instalmentSection(QWidget *parent);
    QWidget *buildFooter();
    void showToast(const QString &text, bool success);

    TahsilatEklePageNotifier *m_notifier = nullptr;
    std::optional<Shape> m_shape;
    EntryFormFrame *m_frame = nullptr;
    QPointer<widget::SButton> m_save;
    QPointer<QPushButton> m_applyToAmount;
    QPointer<widget::ResponsiveTable> m_table;
    QPointer<QLabel> m_toBalance;
    QPointer<QLabel> m_toInstalments;
    QPointer<QLabel> m_notice;
    //! The converted line under each instalment's share (foreign currency only), by row.
    QHash<int, QPointer<QLabel>> m_convertedLines;
};

} // namespace finans
