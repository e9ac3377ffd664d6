/*
 * Shows one task card in a dialog and builds its widgets anew whenever the card's notifier reports
 * a change. The widget keeps no edit state of its own: the loaded data, the archive flag, the open
 * editors and the half-typed drafts sit in the notifier, and the build methods turn them into
 * controls. Handlers start a notifier task through fireAndForget, or set notifier fields and call
 * notifyListeners, which leads back to rebuild(). Typing stores the draft without notifying, so
 * the field in use is not torn down under the cursor. The pane builders read the loaded card
 * unchecked, so rebuild() has to test for it before calling them.
 */
#include "module/crm/view/widget/istakip/is_takip_card.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/notifier/istakip/istakip_card_notifier.h"
#include "module/crm/notifier/istakip/istakip_pano_notifier.h"
#include "module/crm/view/widget/istakip/istakip_buttons.h"
#include "module/storage/public/storage_select.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace crm {

namespace {

// One key serves twice: translated it is the box's title, untranslated it is the object name, so a
// lookup by name works in whatever language is shown. "aciklama" therefore names both the editing
// box and the reading box of the description; the two are never built together.
QGroupBox *itcBox(const char *titleKey)
{
    auto *box = new QGroupBox(Lang::txt(QLatin1String(titleKey)));
    box->setObjectName(QLatin1String(titleKey));
    return box;
}

//! A label that reacts to a click when `enabled`.
class ItcTapLabel final : public QLabel
{
public:
    // With `enabled` false the label keeps the normal cursor and ignores clicks, so callers can
    // build the same label for readers and editors and pass the permission as a flag.
    ItcTapLabel(const QString &text, bool enabled, std::function<void()> tap)
        : QLabel(text)
        , m_enabled(enabled)
        , m_tap(std::move(tap))
    {
        setWordWrap(true);
        if (m_enabled)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base class handles the event first and the tap comes last, because a tap can notify
        // the card and so start a rebuild that clears this label away. Nothing here may touch the
        // label after the tap.
        QLabel::mouseReleaseEvent(event);
        if (m_enabled && m_tap)
            m_tap();
    }

private:
    bool m_enabled;
    std::function<void()> m_tap;
};

} // namespace

// The notifier gets the card id, the board and this widget, and the layout installs itself on the
// widget. The order in the body matters: the change signal is connected before the load starts, so
// that no change reported by the load is missed.
IsTakipCard::IsTakipCard(QString cardId, IstakipPanoNotifier *board, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new IsTakipCardNotifier(std::move(cardId), board, this))
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("isTakipCard"));
    connect(m_notifier, &core::ChangeNotifier::changed, this, [this] { rebuild(); });
    // Fills the card from the notifier's starting state, so the dialog has content before the load
    // answers; later changes come through the connection above.
    rebuild();
    core::fireAndForget(m_notifier->load(), "istakip: card detail");
}

IsTakipCard::~IsTakipCard() = default;

// Returns without waiting for the dialog to close; the refresh of the board runs later in a
// detached coroutine.
void IsTakipCard::open(QWidget *context, QString cardId, IstakipPanoNotifier *board)
{
    core::DialogOptions options;
    // The detail pane brings its own scroll area and the bottom bar has to stay in view, so the
    // dialog itself must not scroll.
    options.scrollable = false;
    // Nine tenths of the window's width, cut to whole pixels, by a fixed 800: a window 1001 wide
    // gives 900.
    options.constraints = QSize(int(tmpl::Template::windowWidth(context) * 0.9), 800);
    // The board can be destroyed while the dialog is open. The tracked pointer then turns null,
    // which the check after the dialog closes relies on; a raw pointer would dangle there.
    const QPointer<IstakipPanoNotifier> boardNotifier(board);
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [cardId, boardNotifier](core::Context, core::DialogRefresh) -> QWidget * {
            return new IsTakipCard(cardId, boardNotifier);
        },
        context, options);
    // The dialog task and the board pointer are passed as parameters and not captured. A coroutine
    // keeps its parameters in its own frame, while captures live in the lambda object, and this
    // temporary one is gone at the end of the statement, long before the dialog closes.
    core::fireAndForget(
        [](QCoro::Task<QVariant> dialog, QPointer<IstakipPanoNotifier> board) -> QCoro::Task<> {
            co_await std::move(dialog);
            // Whatever the dialog changed shows on the board.
            if (board)
                board->notifyListeners();
        }(std::move(dialog), boardNotifier),
        "istakip: card dialog");
}

// Throws away the whole content and builds it again from the notifier, in this order: loading, not
// found, then the card itself. Focus and cursor position are lost on each pass, which is why
// anything that must survive, such as a draft or an open editor, has to be stored in the notifier
// first.
void IsTakipCard::rebuild()
{
    widget::clearLayout(m_layout);
    IsTakipCardNotifier *n = m_notifier;
    if (n->isLoading()) {
        m_layout->addWidget(widget::busyBar(QStringLiteral("isTakipCardYukleniyor")));
        return;
    }
    // Must stay ahead of the panes below: detailPane(), checklist() and bottomBar() dereference
    // the detail or the model without a test of their own. It also covers a finished load that
    // left either of them empty.
    if (!n->cardDetail() || !n->cardModel()) {
        auto *missing = new QLabel(Lang::txt(QStringLiteral("card_bulunamadi")));
        missing->setObjectName(QStringLiteral("isTakipCardYok"));
        missing->setAlignment(Qt::AlignCenter);
        m_layout->addWidget(missing);
        return;
    }
    if (n->isArchived()) {
        auto *title = new QLabel(Lang::txt(QStringLiteral("arsivlenmis_kart")));
        title->setObjectName(QStringLiteral("isTakipArsivlenmisKart"));
        const widget::SchemeColors colors = widget::style::scheme();
        // The text colour falls back to onPrimary when the scheme has no valid onPrimaryContainer,
        // since the name of an invalid colour would not give a meaningful style.
        title->setStyleSheet(
            QStringLiteral("background: %1; color: %2; padding: 8px;")
                .arg(colors.shadowOrBlack().name(), colors.onPrimaryContainer.isValid()
                                                        ? colors.onPrimaryContainer.name()
                                                        : colors.onPrimary.name()));
        m_layout->addWidget(title);
    }
    // Beside the detail from "md" up; below it on narrower windows, where it had no room.
    const QString size = tmpl::Template::widthClass(tmpl::Template::windowWidth(this));
    const bool beside = size != u"xs" && size != u"sm";
    auto *main = new QWidget;
    // The casts give both branches one type; the two layout classes are siblings, and the
    // conditional operator finds no common pointer type for them by itself.
    QBoxLayout *row = beside ? static_cast<QBoxLayout *>(new QHBoxLayout(main))
                             : static_cast<QBoxLayout *>(new QVBoxLayout(main));
    row->setContentsMargins(0, 0, 0, 0);
    auto *detailScroll = new QScrollArea;
    // Lets the pane follow the width of the scroll area, so wrapped labels use the room there is
    // and the pane scrolls once it is taller than the view.
    detailScroll->setWidgetResizable(true);
    detailScroll->setWidget(detailPane());
    // Stretch factors share the space 7 to 5 side by side and 3 to 1 when stacked: of 1200 pixels
    // of width the detail gets about 700 and the progress panel about 500.
    row->addWidget(detailScroll, beside ? 7 : 3);
    row->addWidget(progressPanel(), beside ? 5 : 1);
    // The stretch hands all spare height to the main area, so the bottom bar keeps its fixed
    // height at the lower edge.
    m_layout->addWidget(main, 1);
    m_layout->addWidget(bottomBar());
}

// Builds cover, title row, actions, description and checklist from top to bottom. Title and
// description each have two forms, a label and an editor, chosen by a flag in the notifier. The
// archive and creator flags are read once here and captured by the handlers, which stays correct
// as long as a change to them is notified and so rebuilds the pane.
QWidget *IsTakipCard::detailPane()
{
    IsTakipCardNotifier *n = m_notifier;
    const QJsonObject detail = *n->cardDetail();
    const bool archived = n->isArchived();
    const bool creator = n->isSelfCreator();
    // Handlers that start work or notify test this pointer first, so they do nothing once the card
    // is gone.
    const QPointer<IsTakipCard> self(this);
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("isTakipDetay"));
    auto *v = new QVBoxLayout(pane);
    v->setSpacing(15);

    // A card without a cover gets an icon of the same height, 200, so the title row stays in the
    // same place whether or not there is a picture.
    const std::optional<QString> cover = n->cardModel()->bannerimage;
    if (cover) {
        auto *image = new widget::SImage({.url = *cover,
                                          .fit = tmpl::ImageFit::Contain,
                                          .placeholder = nullptr,
                                          .width = {},
                                          .height = 200,
                                          .thumb = true});
        image->setObjectName(QStringLiteral("isTakipKapak"));
        v->addWidget(image);
    } else {
        auto *none = new QLabel;
        none->setObjectName(QStringLiteral("isTakipKapakYok"));
        none->setFixedHeight(200);
        none->setAlignment(Qt::AlignCenter);
        none->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("perm_media"),
                                                   widget::style::scheme().onSurfaceVariant, 40));
        v->addWidget(none);
    }

    auto *titleRow = new QHBoxLayout;
    auto *done = new QToolButton;
    done->setObjectName(QStringLiteral("isTakipTamamlandi"));
    done->setAutoRaise(true);
    // The button does not flip by itself on a click. Its icon and its "done" property come from
    // shownCompletion() at build time, so the look changes only through a rebuild and cannot drift
    // from the notifier.
    done->setCheckable(false);
    done->setProperty("done", n->shownCompletion());
    done->setIcon(QIcon(tmpl::MaterialIcon::pixmap(
        n->shownCompletion() ? QStringLiteral("check_circle") : QStringLiteral("circle"),
        n->shownCompletion() ? QColor(0x43, 0xa0, 0x47) : widget::style::scheme().onSurfaceVariant,
        18)));
    // On an archived card the button still shows the state but a click does nothing. Unlike the
    // title and the description, the toggle is not limited to the card's creator here.
    connect(done, &QToolButton::clicked, this, [self, archived] {
        if (self && !archived)
            core::fireAndForget(self->m_notifier->tamamlanmaDurumGuncelle(), "istakip: done");
    });
    titleRow->addWidget(done);
    if (n->editingTitle) {
        auto *input = new QLineEdit(n->titleText);
        input->setObjectName(QStringLiteral("isTakipBaslikDuzenle"));
        // Keeps the draft in the notifier, so a rebuild set off by something else, such as a
        // finished save, puts the typed text back into the new field. Calling notifyListeners here
        // would replace the field at each keystroke.
        connect(input, &QLineEdit::textChanged, this,
                [n](const QString &text) { n->titleText = text; });
        connect(input, &QLineEdit::returnPressed, this, [self] {
            if (self)
                core::fireAndForget(self->m_notifier->titleGuncelle(), "istakip: title");
        });
        titleRow->addWidget(input, 1);
        auto *cancel = new QToolButton;
        cancel->setIcon(QIcon(tmpl::MaterialIcon::pixmap(QStringLiteral("clear"), Qt::red, 18)));
        // Leaves the draft as it is and just closes the editor; the next tap on the title
        // overwrites the draft with the stored title.
        connect(cancel, &QToolButton::clicked, this, [self] {
            if (!self)
                return;
            self->m_notifier->editingTitle = false;
            self->m_notifier->notifyListeners();
        });
        titleRow->addWidget(cancel);
    } else {
        const QString title = detail.value(QStringLiteral("title")).toString();
        // Only the creator can open the title editor, and only while the card is not archived. The
        // draft is set before the notification, because the rebuild fills the input from it.
        auto *label = new ItcTapLabel(title, !archived && creator, [self, title] {
            if (!self)
                return;
            self->m_notifier->titleText = title;
            self->m_notifier->editingTitle = true;
            self->m_notifier->notifyListeners();
        });
        label->setObjectName(QStringLiteral("isTakipBaslik"));
        label->setStyleSheet(QStringLiteral("font-size: 20px;"));
        titleRow->addWidget(label, 1);
    }
    v->addLayout(titleRow);

    const QJsonArray items = detail.value(QStringLiteral("kontroller")).toArray();
    if (!archived) {
        auto *actions = itcBox("islemler");
        auto *actionRow = new QHBoxLayout(actions);
        // Offered only while the checklist is empty; once it has an item, checklist() shows its
        // own button for adding more. This one toggles, so a second press closes the form for a
        // new item again.
        if (items.isEmpty()) {
            auto *start = istakipTextButton("isTakipKontrolListesi", "check_box",
                                            Lang::txt(QStringLiteral("kontrol_listesi")));
            connect(start, &QPushButton::clicked, this, [self] {
                if (!self)
                    return;
                self->m_notifier->addingChecklistItem = !self->m_notifier->addingChecklistItem;
                self->m_notifier->notifyListeners();
            });
            actionRow->addWidget(start);
        }
        auto *coverButton =
            istakipTextButton("isTakipKapakSec", "photo", Lang::txt(QStringLiteral("kapak_resmi")));
        // The picker is built around the button and reports the chosen file through its signal;
        // the button needs no click handler here.
        auto *picker = new storage::StorageSelectWidget(coverButton);
        connect(picker, &storage::StorageSelectWidget::selected, this,
                [self](const QJsonObject &file) {
                    // The id goes through QVariant because QJsonValue::toString() returns an empty
                    // string for a number: an objectId of 42 arrives as "42", and one that is
                    // already text passes through unchanged.
                    if (self)
                        core::fireAndForget(
                            self->m_notifier->kapakResmiGuncelle(
                                file.value(QStringLiteral("objectId")).toVariant().toString(),
                                file.value(QStringLiteral("fileName")).toString()),
                            "istakip: cover");
                });
        actionRow->addWidget(picker);
        actionRow->addStretch(1);
        v->addWidget(actions);
    }

    if (n->editingContent) {
        auto *box = itcBox("aciklama");
        auto *boxLayout = new QVBoxLayout(box);
        auto *text = new QPlainTextEdit(n->contentText);
        text->setObjectName(QStringLiteral("isTakipAciklamaDuzenle"));
        // Room for five lines plus 12 pixels for the frame and margins: at a line spacing of 16
        // that is 92.
        text->setFixedHeight(5 * text->fontMetrics().lineSpacing() + 12);
        connect(text, &QPlainTextEdit::textChanged, this,
                [n, text] { n->contentText = text->toPlainText(); });
        boxLayout->addWidget(text);
        auto *buttons = new QHBoxLayout;
        auto *save = istakipTextButton("isTakipAciklamaKaydet", nullptr,
                                       Lang::txt(QStringLiteral("kaydet")));
        connect(save, &QPushButton::clicked, this, [self] {
            if (self)
                core::fireAndForget(self->m_notifier->contentGuncelle(), "istakip: content");
        });
        auto *cancel =
            istakipTextButton("isTakipAciklamaIptal", nullptr, Lang::txt(QStringLiteral("iptal")));
        connect(cancel, &QPushButton::clicked, this, [self] {
            if (!self)
                return;
            self->m_notifier->editingContent = false;
            self->m_notifier->notifyListeners();
        });
        buttons->addWidget(save);
        buttons->addWidget(cancel);
        buttons->addStretch(1);
        boxLayout->addLayout(buttons);
        v->addWidget(box);
    } else {
        auto *box = itcBox("aciklama");
        auto *boxLayout = new QVBoxLayout(box);
        const QJsonValue content = detail.value(QStringLiteral("content"));
        // A missing or null description shows the invitation to write one instead of a blank
        // label.
        const QString shown =
            content.isString() ? content.toString() : Lang::txt(QStringLiteral("aciklama_ekleyin"));
        auto *label = new ItcTapLabel(shown, !archived && creator, [self, content] {
            if (!self)
                return;
            // Seeds the editor from the stored value and not from the label's text. For a missing
            // description toString() gives an empty string, so the invitation never ends up in the
            // draft and cannot be saved as content.
            self->m_notifier->contentText = content.toString();
            self->m_notifier->editingContent = true;
            self->m_notifier->notifyListeners();
        });
        label->setObjectName(QStringLiteral("isTakipAciklama"));
        boxLayout->addWidget(label);
        v->addWidget(box);
    }
    // Added in each case; with no items and no open form it is an empty widget without margins.
    v->addWidget(checklist());
    v->addStretch(1);
    return pane;
}

// Builds the item box, if there are items, and below it the form for a new item, if it is open.
// Renaming and adding share one draft, `checklistText`, so the handlers that open one of them from
// this section also close the other.
QWidget *IsTakipCard::checklist()
{
    IsTakipCardNotifier *n = m_notifier;
    const QJsonArray items = n->cardDetail()->value(QStringLiteral("kontroller")).toArray();
    const bool archived = n->isArchived();
    const QPointer<IsTakipCard> self(this);
    auto *section = new QWidget;
    auto *v = new QVBoxLayout(section);
    v->setContentsMargins(0, 0, 0, 0);
    if (!items.isEmpty()) {
        auto *box = itcBox("kontroller");
        auto *boxLayout = new QVBoxLayout(box);
        int done = 0;
        // A missing or non-boolean status counts as not done.
        for (const QJsonValue &item : items)
            done += item.toObject().value(QStringLiteral("status")).toBool() ? 1 : 0;
        auto *progressRow = new QHBoxLayout;
        auto *bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("isTakipKontrolIlerleme"));
        // The box exists only for a non-empty list, so the range is never 0 to 0, which
        // QProgressBar would show as a busy indicator. With 2 of 5 items done the bar stands at 2,
        // the count reads "2 / 5" and the bar is blue; it turns green at 5.
        bar->setRange(0, int(items.size()));
        bar->setValue(done);
        bar->setTextVisible(false);
        bar->setFixedHeight(12);
        bar->setStyleSheet(
            QStringLiteral("QProgressBar { background: #e0e0e0; border-radius: 8px; } "
                           "QProgressBar::chunk { background: %1; border-radius: 8px; }")
                .arg(done == items.size() ? QStringLiteral("#43a047") : QStringLiteral("#1e88e5")));
        progressRow->addWidget(bar, 1);
        auto *count = new QLabel(QString::number(done) + QStringLiteral(" / ") +
                                 QString::number(items.size()));
        count->setObjectName(QStringLiteral("isTakipKontrolSayisi"));
        progressRow->addWidget(count);
        boxLayout->addLayout(progressRow);
        for (const QJsonValue &value : items) {
            const QJsonObject item = value.toObject();
            const QString id = item.value(QStringLiteral("id")).toString();
            const QString title = item.value(QStringLiteral("title")).toString();
            const bool status = item.value(QStringLiteral("status")).toBool();
            auto *row = new QHBoxLayout;
            // Both parts are needed: the flag says that an editor is open and the id says in which
            // row. Cancelling clears the flag and leaves the id, so the id alone would keep the
            // row in edit mode.
            if (n->editingChecklistItem && n->editingChecklistItemId == id) {
                auto *input = new QLineEdit(n->checklistText);
                input->setObjectName(QStringLiteral("isTakipKontrolDuzenle"));
                connect(input, &QLineEdit::textChanged, this,
                        [n](const QString &text) { n->checklistText = text; });
                // Used by both the Return key and the save button. The id is fixed when the row is
                // built, while the text is read at the moment of saving, so the latest typing is
                // sent, without blanks at either end.
                const auto save = [self, id] {
                    if (self)
                        core::fireAndForget(self->m_notifier->kontrolGuncelle(
                                                id, self->m_notifier->checklistText.trimmed()),
                                            "istakip: item renamed");
                };
                connect(input, &QLineEdit::returnPressed, this, save);
                row->addWidget(input, 1);
                auto *saveButton = istakipTextButton("isTakipKontrolKaydet", nullptr,
                                                     Lang::txt(QStringLiteral("kaydet")));
                connect(saveButton, &QPushButton::clicked, this, save);
                row->addWidget(saveButton);
                auto *cancel = istakipTextButton("isTakipKontrolIptal", nullptr,
                                                 Lang::txt(QStringLiteral("iptal")));
                connect(cancel, &QPushButton::clicked, this, [self] {
                    if (!self)
                        return;
                    self->m_notifier->checklistText.clear();
                    self->m_notifier->editingChecklistItem = false;
                    self->m_notifier->notifyListeners();
                });
                row->addWidget(cancel);
            } else {
                auto *tick = new QCheckBox;
                tick->setObjectName(QStringLiteral("isTakipKontrolKutusu"));
                tick->setChecked(status);
                tick->setEnabled(!archived);
                // Uses clicked, which setChecked() does not emit, so filling the box from the data
                // cannot send an update. The value sent is the opposite of the status this row was
                // built with: an open item sends true.
                connect(tick, &QCheckBox::clicked, this, [self, id, status] {
                    if (self)
                        core::fireAndForget(self->m_notifier->kontrolDurumGuncelle(id, !status),
                                            "istakip: item ticked");
                });
                row->addWidget(tick);
                // Opens the rename editor for this row. Not limited to the creator, unlike the
                // title and the description. The form for a new item is closed at the same time,
                // since it would otherwise show and change the same draft.
                auto *label = new ItcTapLabel(title, !archived, [self, id, title] {
                    if (!self)
                        return;
                    self->m_notifier->checklistText = title;
                    self->m_notifier->editingChecklistItem = true;
                    self->m_notifier->editingChecklistItemId = id;
                    self->m_notifier->addingChecklistItem = false;
                    self->m_notifier->notifyListeners();
                });
                label->setObjectName(QStringLiteral("isTakipKontrolAdi"));
                row->addWidget(label, 1);
                if (!archived) {
                    auto *remove = new QToolButton;
                    remove->setObjectName(QStringLiteral("isTakipKontrolSil"));
                    remove->setIcon(
                        QIcon(tmpl::MaterialIcon::pixmap(QStringLiteral("delete"), Qt::red, 18)));
                    connect(remove, &QToolButton::clicked, this, [self, id] {
                        if (self)
                            core::fireAndForget(self->m_notifier->kontrolSil(id),
                                                "istakip: item removed");
                    });
                    row->addWidget(remove);
                }
            }
            boxLayout->addLayout(row);
        }
        // Hidden while the form is open, so the toggle in its handler always starts from false
        // there and opens the form.
        if (!n->addingChecklistItem && !archived) {
            auto *more = istakipTextButton("isTakipOgeEkle", "add",
                                           Lang::txt(QStringLiteral("bir_oge_ekleyin")));
            connect(more, &QPushButton::clicked, this, [self] {
                if (!self)
                    return;
                IsTakipCardNotifier *n = self->m_notifier;
                // The draft may still hold the name of an item being renamed. It is emptied, and
                // the rename flag and id are dropped, so the form for a new item starts blank and
                // no row stays in edit mode.
                n->checklistText.clear();
                n->editingChecklistItem = false;
                n->editingChecklistItemId.reset();
                n->addingChecklistItem = !n->addingChecklistItem;
                n->notifyListeners();
            });
            boxLayout->addWidget(more);
        }
        v->addWidget(box);
    }
    // Stands outside the block for existing items, because a card with an empty checklist needs
    // this form to get its first one.
    if (n->addingChecklistItem && !archived) {
        auto *box = itcBox("yeni_kontrol");
        auto *row = new QHBoxLayout(box);
        auto *input = new QLineEdit(n->checklistText);
        input->setObjectName(QStringLiteral("isTakipYeniKontrol"));
        connect(input, &QLineEdit::textChanged, this,
                [n](const QString &text) { n->checklistText = text; });
        // Passes no text: the notifier already holds the draft that the input has kept up to date.
        const auto save = [self] {
            if (self)
                core::fireAndForget(self->m_notifier->kontrolKaydet(), "istakip: item added");
        };
        connect(input, &QLineEdit::returnPressed, this, save);
        row->addWidget(input, 1);
        auto *saveButton = istakipTextButton("isTakipYeniKontrolKaydet", nullptr,
                                             Lang::txt(QStringLiteral("kaydet")));
        connect(saveButton, &QPushButton::clicked, this, save);
        row->addWidget(saveButton);
        auto *cancel = istakipTextButton("isTakipYeniKontrolIptal", nullptr,
                                         Lang::txt(QStringLiteral("iptal")));
        connect(cancel, &QPushButton::clicked, this, [self] {
            if (!self)
                return;
            self->m_notifier->addingChecklistItem = false;
            self->m_notifier->notifyListeners();
        });
        row->addWidget(cancel);
        v->addWidget(box);
    }
    return section;
}

// Builds the header and, unless the card is archived, either the form for a new entry or the
// button that opens it. `writingComment` picks between the two, so they never appear together.
QWidget *IsTakipCard::progressPanel()
{
    IsTakipCardNotifier *n = m_notifier;
    const QPointer<IsTakipCard> self(this);
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("isTakipGelismeler"));
    auto *v = new QVBoxLayout(panel);
    auto *header = new QLabel(Lang::txt(QStringLiteral("gelismeler")));
    v->addWidget(header);
    if (!n->isArchived()) {
        if (n->writingComment) {
            auto *box = itcBox("yeni_gelisme");
            auto *boxLayout = new QVBoxLayout(box);
            auto *text = new QPlainTextEdit(n->commentText);
            text->setObjectName(QStringLiteral("isTakipYeniGelisme"));
            // Two lines plus 12 pixels, 44 at a line spacing of 16; longer text scrolls inside the
            // field.
            text->setFixedHeight(2 * text->fontMetrics().lineSpacing() + 12);
            connect(text, &QPlainTextEdit::textChanged, this,
                    [n, text] { n->commentText = text->toPlainText(); });
            boxLayout->addWidget(text);
            auto *row = new QHBoxLayout;
            auto *save = istakipTextButton("isTakipGelismeKaydet", nullptr,
                                           Lang::txt(QStringLiteral("kaydet")));
            connect(save, &QPushButton::clicked, this, [self] {
                if (self)
                    core::fireAndForget(self->m_notifier->yeniYorumEkle(), "istakip: entry");
            });
            auto *cancel = istakipTextButton("isTakipGelismeIptal", nullptr,
                                             Lang::txt(QStringLiteral("iptal")));
            connect(cancel, &QPushButton::clicked, this, [self] {
                if (!self)
                    return;
                // The draft is emptied here as well as on opening, so text given up by a cancel
                // does not come back in the next entry.
                self->m_notifier->commentText.clear();
                self->m_notifier->writingComment = false;
                self->m_notifier->notifyListeners();
            });
            row->addWidget(save);
            row->addWidget(cancel);
            row->addStretch(1);
            boxLayout->addLayout(row);
            v->addWidget(box);
        } else {
            auto *open = istakipTextButton("isTakipGelismeEkle", nullptr,
                                           Lang::txt(QStringLiteral("gelisme_ekle")));
            connect(open, &QPushButton::clicked, this, [self] {
                if (!self)
                    return;
                self->m_notifier->commentText.clear();
                self->m_notifier->writingComment = true;
                self->m_notifier->notifyListeners();
            });
            v->addWidget(open);
        }
    }
    v->addStretch(1);
    return panel;
}

// Builds the strip under both panes: who created the card on the left, archiving on the right. It
// needs the card model, which rebuild() has checked.
QWidget *IsTakipCard::bottomBar()
{
    IsTakipCardNotifier *n = m_notifier;
    const QPointer<IsTakipCard> self(this);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("isTakipAltCubuk"));
    bar->setFixedHeight(50);
    auto *row = new QHBoxLayout(bar);
    // A card without an owner name gets a button with no text; the click still works, as it goes
    // by the creator's id.
    auto *creator = istakipTextButton("isTakipOlusturan", nullptr,
                                      n->cardModel()->sahipadi.value_or(QString()));
    // Id and name are copied, so the click handler does not depend on the model, which the
    // notifier may have replaced by then.
    const QString creatorId = n->cardModel()->createdUserId;
    const QString creatorName = n->cardModel()->sahipadi.value_or(QString());
    connect(creator, &QPushButton::clicked, this, [self, creatorId, creatorName] {
        // The wrapper coroutine awaits the profile page and drops its result, which gives
        // fireAndForget a task without a value. As in open(), everything it needs comes in as
        // parameters, because the lambda object does not outlive the statement.
        if (self)
            core::fireAndForget(
                [](QPointer<IsTakipCard> self, QString id, QString name) -> QCoro::Task<> {
                    auto page = core::Manager::openProfilePage(self, id, name);
                    co_await std::move(page);
                }(self, creatorId, creatorName),
                "istakip: creator's profile");
    });
    row->addWidget(creator);
    row->addWidget(new QLabel(Lang::txt(QStringLiteral("tarafindan_olusturuldu"))));
    row->addStretch(1);
    // An archived card has no archive button; the bar then holds just the creator and the label
    // beside the name.
    if (!n->isArchived()) {
        auto *archive =
            istakipTextButton("isTakipArsivle", "delete", Lang::txt(QStringLiteral("arsivle")));
        connect(archive, &QPushButton::clicked, this, [self] {
            if (self)
                core::fireAndForget(self->m_notifier->kartArsivle(), "istakip: archive");
        });
        row->addWidget(archive);
    }
    return bar;
}

} // namespace crm
