/*
 * Lets the user pick a product from a search and adds it through the call it was given, closing
 * itself only when that add succeeds. A tap on a row chooses the product, restyles the rows and
 * starts the add at once; after a failure the add button runs the same `addChosen()` again for the
 * product still chosen. `m_adding` guards the whole path: while an add runs, further taps, a
 * second add and the cancel button have no effect. The rows belong to the search panel, so the
 * dialog keeps only weak pointers to them.
 */
#include "module/otomat/view/groups/product_picker_dialog.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/otomat/model/product_group_rules.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/search/urun_ara_panel.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace otomat {

using core::Lang;

namespace {

// A product row that answers a press with `choose` and shows whether it is the chosen one.
class ProductRow final : public QFrame
{
public:
    ProductRow(QString id, std::function<void()> choose, QWidget *parent)
        : QFrame(parent)
        , m_id(std::move(id))
        , m_choose(std::move(choose))
    {
        setObjectName(QStringLiteral("grupUrunSatiri"));
        setCursor(Qt::PointingHandCursor);
    }

    const QString &id() const { return m_id; }
    // `row()` fills both labels after construction; that has to happen before the first
    // `setChosen()`, which uses them without a test.
    QLabel *name = nullptr;
    QLabel *check = nullptr;

    void setChosen(bool chosen)
    {
        const widget::SchemeColors colors = widget::style::scheme();
        QColor tint = colors.primary;
        tint.setAlphaF(chosen ? 0.1 : 0.0);
        setProperty("chosen", chosen);
        setStyleSheet(QStringLiteral("QFrame#grupUrunSatiri{background:%1;border-radius:8px;}")
                          .arg(widget::cssColor(tint)));
        // A new style sheet replaces the label's whole former one, so size and weight are repeated
        // here along with the colour.
        name->setStyleSheet(QStringLiteral("font-size:14px;font-weight:700;color:%1;")
                                .arg(widget::cssColor(chosen ? colors.primary : colors.onSurface)));
        check->setVisible(chosen);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        // The position is in the row's own coordinates: a press dragged off the row and released
        // outside chooses nothing. The callback comes last, after the base class has handled the
        // event.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_choose();
    }

private:
    QString m_id;
    std::function<void()> m_choose;
};

QString idOf(const QJsonObject &product)
{
    return product.value(QStringLiteral("objectId")).toString();
}

} // namespace

ProductPickerDialog::ProductPickerDialog(QWidget *window, Calls calls, core::Scheduler *scheduler,
                                         std::chrono::milliseconds delay)
    : recordlist::RecordPicker(window, true)
    , m_calls(std::move(calls))
{
    setObjectName(QStringLiteral("grubaUrunEkleDialog"));
    const widget::SchemeColors colors = widget::style::scheme();
    // The search takes 80 % of the window's width and 60 % of its height.
    const QSize share =
        window ? QSize(window->width() * 8 / 10, window->height() * 6 / 10) : QSize(560, 420);
    // A window of 1000 by 700 gives the panel 800 by 420 and the card at most 848 by 580. The 48
    // are the left and right margins of 24 set below, so they must change together.
    setCardMaximumSize(QSize(share.width() + 48, share.height() + 160));
    QVBoxLayout *column = cardLayout();
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("gruba_urun_ekle")), 18, true,
                                    colors.onSurface, card());
    title->setObjectName(QStringLiteral("grubaUrunEkleTitle"));
    column->addWidget(title);

    widget::UrunAraPanel::Options options;
    options.hintText = QStringLiteral("urun_ara");
    options.delay = delay;
    options.scheduler = scheduler;
    const QPointer<ProductPickerDialog> self(this);
    options.row = [self](const QJsonObject &hit, std::function<void()> choose, QWidget *parent) {
        // The panel gets a widget in either case; an empty one stands in if the dialog is already
        // gone.
        return self ? self->row(hit, std::move(choose), parent) : new QWidget(parent);
    };
    const auto search = m_calls.search;
    m_panel = new widget::UrunAraPanel(
        [search](QString text) {
            // An empty field is sent as no text at all, which lists all the products.
            return search(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        },
        options, card());
    m_panel->setMinimumSize(share);
    column->addWidget(m_panel, 1);
    connect(m_panel, &widget::UrunAraPanel::hitChosen, this, [self](const QJsonObject &hit) {
        if (self)
            self->tap(hit);
    });

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), Qt::transparent,
                                  colors.primary, card());
    m_cancel->setObjectName(QStringLiteral("grubaUrunEkleIptal"));
    connect(m_cancel, &QPushButton::clicked, this, [self] {
        // Tested here as well as through the disabled button, so a cancel can't close the dialog
        // in the middle of an add.
        if (self && !self->m_adding)
            self->reject();
    });
    actions->addWidget(m_cancel);
    m_spinner = new widget::BusySpinner(20, card());
    m_spinner->setObjectName(QStringLiteral("grubaUrunEkleSpinner"));
    actions->addWidget(m_spinner);
    m_add = widget::flatButton(Lang::txt(QStringLiteral("ekle")), colors.primary, colors.onPrimary,
                               card());
    m_add->setObjectName(QStringLiteral("grubaUrunEkleEkle"));
    connect(m_add, &QPushButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->addChosen(), "group product add");
    });
    actions->addWidget(m_add);
    column->addLayout(actions);
    // Called only now because it touches the panel and all three widgets of the button row. It
    // also hides the spinner for the start.
    showAdding();
    // It opens with every product.
    m_panel->searchNow();
}

QWidget *ProductPickerDialog::row(const QJsonObject &product, std::function<void()> choose,
                                  QWidget *parent)
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *frame = new ProductRow(idOf(product), std::move(choose), parent);
    auto *line = new QHBoxLayout(frame);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(10);
    line->addWidget(
        widget::iconLabel(QStringLiteral("inventory_2"), colors.onSurfaceVariant, 22, frame));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString name = product.value(QStringLiteral("productName")).toString();
    frame->name =
        widget::textLabel(name.isEmpty() ? Lang::txt(QStringLiteral("bilinmeyen_urun")) : name, 14,
                          true, colors.onSurface, frame);
    frame->name->setObjectName(QStringLiteral("grupUrunAdi"));
    texts->addWidget(frame->name);
    const QString code = product.value(QStringLiteral("productCode")).toString();
    if (!code.isEmpty())
        texts->addWidget(
            widget::textLabel(Lang::txt(QStringLiteral("kod")) + QStringLiteral(": ") + code, 12,
                              false, colors.onSurfaceVariant, frame));
    texts->addWidget(widget::textLabel(Lang::txt(QStringLiteral("fiyat")) + QStringLiteral(": ") +
                                           productPriceText(product),
                                       13, true, colors.primary, frame));
    line->addLayout(texts, 1);
    frame->check = widget::iconLabel(QStringLiteral("check_circle"), colors.primary, 22, frame);
    line->addWidget(frame->check);
    // Needs `name` and `check`, so it follows them. A new search builds new rows, and this marks
    // the chosen product again if it is among the hits.
    frame->setChosen(m_chosen && idOf(*m_chosen) == frame->id());
    m_rows.append(frame);
    return frame;
}

void ProductPickerDialog::showChosen()
{
    // Rows of an earlier search leave null pointers behind when they are deleted; they are dropped
    // first, because the loop uses each row without a test.
    m_rows.removeIf([](const QPointer<QFrame> &row) { return row.isNull(); });
    for (const QPointer<QFrame> &row : std::as_const(m_rows)) {
        // The cast holds because `row()` appends only `ProductRow` objects; another kind of frame
        // in the list would break it.
        auto *product = static_cast<ProductRow *>(row.data());
        product->setChosen(m_chosen && idOf(*m_chosen) == product->id());
    }
}

void ProductPickerDialog::tap(const QJsonObject &product)
{
    // An add on its way takes no second one.
    if (m_adding)
        return;
    // A second tap on the chosen product takes the choice back and adds nothing. This is reached
    // after a failed add, which leaves the product chosen and the dialog open.
    if (m_chosen &&
        m_chosen->value(QStringLiteral("objectId")) == product.value(QStringLiteral("objectId"))) {
        m_chosen.reset();
        showChosen();
        return;
    }
    m_chosen = product;
    showChosen();
    // Tells of the choice, not of its success: it is emitted before the add has even started.
    emit recordChosen(product);
    core::fireAndForget(addChosen(), "group product add");
}

QCoro::Task<> ProductPickerDialog::addChosen()
{
    if (m_adding || !m_chosen)
        co_return;
    // The dialog may be deleted while the server answers, so after the wait no member is touched
    // until this pointer has been tested.
    const QPointer<ProductPickerDialog> self(this);
    m_adding = true;
    showAdding();
    // Copied into the coroutine frame, so the function being awaited survives even if the dialog
    // and its `m_calls` do not.
    const auto add = m_calls.add;
    const core::RestResult result =
        co_await add(m_chosen->value(QStringLiteral("objectId")).toString());
    if (!self)
        co_return;
    // Reset on failure too: the dialog then stays open with `m_chosen` kept, and the add button
    // can try the same product again.
    m_adding = false;
    showAdding();
    if (result.success)
        accept();
}

void ProductPickerDialog::showAdding()
{
    m_add->setVisible(!m_adding);
    m_spinner->setVisible(m_adding);
    m_cancel->setEnabled(!m_adding);
    // The field is looked up by type inside the panel and skipped if there is none. Being
    // read-only, it keeps the user from typing a new search while the add runs.
    if (auto *field = m_panel->findChild<QLineEdit *>())
        field->setReadOnly(m_adding);
}

} // namespace otomat
