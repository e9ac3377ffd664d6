/*
 * Builds the VIP customers page: a list with stars and notes, a search, two counters, and dialogs
 * to make, change or end a membership. The descriptor supplies the texts, the form body and the
 * server calls; composeVipMusterilerPage() adds the panels and the connections. Adding runs in
 * steps: the add handler awaits the member search, makeVipFor() stores the pick as a property on
 * the page and shows the form, and the formOpened handler passes the pick to the form's body. The
 * member's "userId" ties this together as row id, form value and key to the profile.
 */
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/api/sadakat/sadakat_apis.h"
#include "module/crm/crm_constants.h"
#include "module/crm/model/sadakat/sadakat_rules.h"
#include "module/crm/public/vip_musteriler.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/manager.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

namespace {

// Names the member in a row, in the pick kept on the page and in the form's values, so these three
// must agree on it.
const QString kVipUserId = QStringLiteral("userId");
// The member a make-VIP form is opened for, kept on the page until its form's body takes it.
constexpr const char *kVipPicked = "vipSecilenUye";

// Every VIP row, page after page up to "totalCount", each named by its member: the changes
// name the member, so the member's id is the row's id on the page.
QCoro::Task<core::RestResult> vipEveryRow()
{
    constexpr int kPage = 50;
    VipMusterilerProvider provider;
    QJsonArray rows;
    int total = 0;
    // With a total of 120 this asks at 0, 50 and 100 and stops once 120 rows are held.
    for (int skip = 0;; skip += kPage) {
        core::RestResult page = co_await provider.loadData(kPage, skip);
        // One failed page fails the whole load: its result is returned and the rows gathered so
        // far are dropped.
        if (!page.success)
            co_return page;
        const QJsonObject answer = page.result.toObject();
        const QJsonArray items = answer.value(QStringLiteral("items")).toArray();
        total = wholeCount(answer.value(QStringLiteral("totalCount")));
        for (const QJsonValue &item : items) {
            QJsonObject row = item.toObject();
            // Replaces any "objectId" in the item; update and remove later receive this value as
            // their id.
            row.insert(QStringLiteral("objectId"), row.value(kVipUserId).toString());
            rows.append(row);
        }
        // The empty page is the second way out: it ends the loop if the server counts more rows
        // than it delivers.
        if (items.isEmpty() || rows.size() >= total)
            break;
    }
    core::RestResult all;
    all.success = true;
    all.results = rows;
    all.result = QJsonObject{{QStringLiteral("totalCount"), total}};
    co_return all;
}

QString vipStars(int level)
{
    // Level 3 gives three filled and two hollow stars. For levels 0 to 5 the text is five
    // characters long.
    return QString(level, QChar(0x2605)) + QString(5 - level, QChar(0x2606));
}

// The form's own inputs: the note and five stars; a star pressed sets the level, which never
// goes back to 0 within one form.
class VipFormBody final : public recordlist::RecordFormBody
{
public:
    // With a record the form changes a VIP; without one it has no name and no member until
    // setMember() is called.
    explicit VipFormBody(const std::optional<QJsonObject> &record)
        : m_record(record.value_or(QJsonObject()))
        , m_note(new widget::TextController(m_record.value(QStringLiteral("message")).toString(),
                                            this))
        , m_level(vipLevel(m_record))
    {
        setObjectName(QStringLiteral("vipFormBody"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        // "customername" comes first; "nameSurname" fills in when it is missing or empty.
        QString name = m_record.value(QStringLiteral("customername")).toString();
        if (name.isEmpty())
            name = m_record.value(QStringLiteral("nameSurname")).toString();
        m_who = new QLabel(name, this);
        auto *who = m_who;
        QFont bold = who->font();
        bold.setBold(true);
        who->setFont(bold);
        v->addWidget(who);
        v->addWidget(new QLabel(Lang::txt(record ? QStringLiteral("vip_musteri_guncellenecek")
                                                 : QStringLiteral("kullanici_vip_yapilacak")),
                                this));
        widget::STextInputOptions note;
        note.hintText = QStringLiteral("mesaj");
        note.minLine = 2;
        note.maxLine = 2;
        note.maxLength = 1000;
        m_noteInput = new widget::STextInput(m_note, note, this);
        m_noteInput->setObjectName(QStringLiteral("vipNot"));
        v->addWidget(m_noteInput);
        v->addWidget(new QLabel(Lang::txt(QStringLiteral("vip_derecesi")), this));
        auto *stars = new QHBoxLayout;
        stars->addStretch(1);
        // Counted from 1 so that a star's number is the level it sets. The lambda copies `i`, as
        // the loop variable is gone when a press comes.
        for (int i = 1; i <= 5; ++i) {
            auto *star = new QToolButton(this);
            star->setObjectName(QStringLiteral("vipYildiz") + QString::number(i));
            star->setAutoRaise(true);
            QFont large = star->font();
            large.setPointSize(large.pointSize() + 8);
            star->setFont(large);
            connect(star, &QToolButton::clicked, this, [this, i] {
                m_level = i;
                paintStars();
            });
            stars->addWidget(star);
            m_stars.append(star);
        }
        stars->addStretch(1);
        v->addLayout(stars);
        paintStars();
    }

    //! The member a make-VIP form is for (the pick of the member search).
    void setMember(const QJsonObject &member)
    {
        // Has to run before values() is read for a new form, or "userId" goes out empty. The note
        // and the level stay as they are.
        m_record.insert(kVipUserId, member.value(kVipUserId));
        m_who->setText(member.value(QStringLiteral("nameSurname")).toString());
    }

    QList<widget::TextController *> controllers() const override { return {m_note}; }
    std::optional<QString> refusal() override { return std::nullopt; }
    QJsonObject values() const override
    {
        return {{kVipUserId, m_record.value(kVipUserId).toString()},
                {QStringLiteral("message"), m_note->text()},
                {QStringLiteral("vipLevel"), m_level}};
    }
    void setBusy(bool busy) override
    {
        m_noteInput->setEnabled(!busy);
        for (QToolButton *star : std::as_const(m_stars))
            star->setEnabled(!busy);
    }

private:
    void paintStars()
    {
        for (int i = 0; i < m_stars.size(); ++i) {
            // `i` starts at 0 and the levels at 1, so level 2 fills the stars at 0 and 1, and
            // level 0 leaves all five hollow.
            m_stars[i]->setText(i < m_level ? QString(QChar(0x2605)) : QString(QChar(0x2606)));
            m_stars[i]->setStyleSheet(QStringLiteral("color: #FFB300;"));
        }
    }

    // Declared ahead of m_note and m_level, whose initialisers read it. Members are initialised in
    // declaration order, so moving it below them would make them read an object not yet built.
    QJsonObject m_record;
    QLabel *m_who = nullptr;
    widget::TextController *m_note;
    widget::STextInput *m_noteInput = nullptr;
    QList<QToolButton *> m_stars;
    int m_level;
};

// Adds a number over its label to `parent` and returns the number for later updates. `parent` must
// already have a layout, since the box is added through it; the box then belongs to `parent`.
QLabel *vipCount(QWidget *parent, const QString &name, const QString &labelKey,
                 const QColor &colour)
{
    auto *value = new QLabel(QStringLiteral("0"), parent);
    value->setObjectName(name);
    QFont big = value->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 8);
    value->setFont(big);
    value->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    auto *label = new QLabel(QString(QChar(0x25C6)) + u' ' + Lang::txt(labelKey), box);
    v->addWidget(value, 0, Qt::AlignHCenter);
    v->addWidget(label, 0, Qt::AlignHCenter);
    parent->layout()->addWidget(box);
    return value;
}

} // namespace

recordlist::Descriptor vipMusterilerDescriptor()
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("vip");
    d.logName = "crm vip customers";
    d.module = kModuleName;
    d.permission = QStringLiteral("vipMusteriTanimlaGuncelleSil");
    d.nameKey = QStringLiteral("customername");
    d.addKey = QStringLiteral("vip_musteri_yap");
    d.emptyKey = QStringLiteral("vip_musteri_bulunamadi");
    d.icon = d.emptyIcon = QStringLiteral("diamond");
    d.sort = recordlist::asServed;
    d.form.addTitleKey = QStringLiteral("vip_musteri_yap");
    d.form.editTitleKey = QStringLiteral("vip_musteri_guncellenecek");
    d.form.saveKey = QStringLiteral("onayla");
    d.form.updateKey = QStringLiteral("guncelle");
    d.form.dialogName = QStringLiteral("vipForm");
    d.form.body = [](const std::optional<QJsonObject> &record) -> recordlist::RecordFormBody * {
        return new VipFormBody(record);
    };
    d.deletion.confirmKey = QStringLiteral("onayla");
    d.deletion.dialogName = QStringLiteral("vipKaldirDialog");
    d.deletion.question = [](const QJsonObject &record) {
        return recordlist::DeleteQuestion{
            record.value(QStringLiteral("customername")).toString(),
            Lang::txt(QStringLiteral("vip_musteriligi_kaldirilacak_onayliyor_musunuz"))};
    };
    d.notices.added = QStringLiteral("musteri_vip_yapildi");
    d.notices.addFailed = QStringLiteral("musteri_vip_yapilirken_hata");
    d.notices.updated = QStringLiteral("vip_guncellendi");
    d.notices.updateFailed = QStringLiteral("vip_guncellenirken_hata");
    d.notices.removed = QStringLiteral("vip_iptal_edildi");
    d.notices.removeFailed = QStringLiteral("vip_iptal_edilirken_hata");
    d.source = recordlist::SourceRules::endsAtAnswer();
    d.readCard = [](const QJsonObject &record) {
        recordlist::CardContent content;
        content.subtitle = record.value(QStringLiteral("message")).toString();
        content.badge = vipStars(vipLevel(record));
        content.badgeColor = QColor(0xFF, 0xA0, 0x00);
        return content;
    };
    d.cards = recordlist::RecordCardDelegate::with(recordlist::CardLook::outlined());
    d.calls.list = [] { return vipEveryRow(); };
    // Takes the member from the form's values, whereas update and remove use the row's id;
    // vipEveryRow() makes both the same "userId".
    d.calls.create = [](QJsonObject values) {
        return VipMusterilerProvider().makeVip(values.value(QStringLiteral("message")).toString(),
                                               values.value(kVipUserId).toString(),
                                               values.value(QStringLiteral("vipLevel")).toInt());
    };
    d.calls.update = [](QString id, QJsonObject values) {
        return VipMusterilerProvider().updateVip(values.value(QStringLiteral("message")).toString(),
                                                 id,
                                                 values.value(QStringLiteral("vipLevel")).toInt());
    };
    d.calls.remove = [](QString id) { return VipMusterilerProvider().unmakeVip(id); };
    return d;
}

void composeVipMusterilerPage(recordlist::RecordListPage &page)
{
    page.setObjectName(QStringLiteral("vipMusterilerPage"));
    page.addHeader(
        new recordlist::AppBarHeader({.backLabelKey = QStringLiteral("vip_musteriler")}));

    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *counts = new QWidget;
    counts->setObjectName(QStringLiteral("vipSayilari"));
    new QHBoxLayout(counts);
    QLabel *total = vipCount(counts, QStringLiteral("toplamVip"),
                             QStringLiteral("toplam_vip_musteri"), colors.primary);
    QLabel *shown = vipCount(counts, QStringLiteral("filtrelenenVip"),
                             QStringLiteral("filtrelenen_vip_musteri"), colors.secondary);
    auto *panels = new recordlist::PanelHeader;
    panels->addPanel(counts);
    // The matcher runs vipSearch() on a list of just one record, and a non-empty answer counts as
    // a match.
    page.addSearch(
        {.headingKey = QStringLiteral("vip_musteri_ara"),
         .hintKey = QStringLiteral("vip_musteri_adi_giriniz"),
         .icon = QStringLiteral("search"),
         .matches = [](const QJsonObject &record,
                       const QString &text) { return !vipSearch({record}, text).isEmpty(); },
         .noHitsKey = QStringLiteral("vip_musteri_bulunamadi")});
    page.addAbove(panels);

    QPointer<recordlist::RecordListPage> self = &page;
    // The first number counts the records the notifier has loaded, the second the rows of the
    // page's model, so 40 loaded with 6 rows listed reads 40 and 6. The guard on `self` also
    // covers the two labels, which are captured as plain pointers.
    const auto recount = [self, total, shown] {
        if (!self)
            return;
        total->setText(QString::number(self->notifier().loaded().size()));
        shown->setText(QString::number(self->model()->rowCount()));
    };
    QAbstractItemModel *model = page.model();
    // These two signals share one signature and fit in one list; the reset and layout signals have
    // others and are connected one by one.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(model, signal, &page, recount);
    QObject::connect(model, &QAbstractItemModel::modelReset, &page, recount);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &page, recount);

    // The add: the member search, whose pick starts the form.
    auto *trigger = new QWidget(&page);
    trigger->hide();
    auto *picker = new usersearch::UserSelectPopup(
        trigger, [](const core::ServerRecord &) {}, std::nullopt, &page);
    picker->hide();
    // The form's body is made for a record only; the pick reaches a new form's body here.
    QObject::connect(
        &page, &recordlist::RecordListPage::formOpened, &page,
        [self](recordlist::RecordFormDialog *form, const std::optional<QJsonObject> &record) {
            // A change of a stored VIP, a missing form or a body of another type is left alone.
            // dynamic_cast is used as VipFormBody has no Q_OBJECT for qobject_cast to go by.
            if (auto *body = form ? dynamic_cast<VipFormBody *>(form->body()) : nullptr;
                body && !record && self)
                body->setMember(self->property(kVipPicked).toJsonObject());
        });
    page.setAddHandler([self, picker = QPointer<usersearch::UserSelectPopup>(picker)] {
        // The coroutine gets its pointers as parameters, which are copied into its frame. Captures
        // would live in the lambda object, which is gone once this statement ends, while the
        // search may still be open.
        core::fireAndForget(
            [](QPointer<recordlist::RecordListPage> page,
               QPointer<usersearch::UserSelectPopup> picker) -> QCoro::Task<> {
                if (!picker)
                    co_return;
                const std::optional<core::ServerRecord> member =
                    co_await picker->showUserSelectionDialog();
                // Tested after the wait: the search may end without a member, and the page may
                // have been closed meanwhile.
                if (!member || !page)
                    co_return;
                co_await makeVipFor(*page, member->fields());
            }(self, picker),
            "vip make");
    });
    QObject::connect(
        &page, &recordlist::RecordListPage::activated, &page, [self](const QJsonObject &record) {
            const QString id = record.value(kVipUserId).toString();
            if (id.isEmpty() || !self)
                return;
            core::fireAndForget(
                [](QPointer<recordlist::RecordListPage> page, QString id,
                   QString name) -> QCoro::Task<> {
                    if (!page)
                        co_return;
                    QCoro::Task<QVariant> opened = core::Manager::openProfilePage(page, id, name);
                    co_await std::move(opened);
                }(self, id, record.value(QStringLiteral("customername")).toString()),
                "vip profile");
        });
}

QCoro::Task<> makeVipFor(recordlist::RecordListPage &page, QJsonObject member)
{
    // The searched member's id comes under "objectId" and is stored as "userId", the key the form
    // reads: a pick with the id "u7" becomes {"userId": "u7"} plus the name.
    QJsonObject start{{kVipUserId, member.value(QStringLiteral("objectId")).toString()},
                      {QStringLiteral("nameSurname"), member.value(QStringLiteral("nameSurname"))}};
    // Set before the form is shown, because the formOpened handler reads it. The next pick
    // overwrites it.
    page.setProperty(kVipPicked, start);
    // `page` is a plain reference held across this wait, so code added after it could not count on
    // the page still being there.
    QCoro::Task<> form = page.showForm(std::nullopt, start);
    co_await std::move(form);
}

recordlist::RecordListPage *createVipMusterilerPage(recordlist::Calls calls)
{
    return recordlist::startedPage(vipMusterilerDescriptor(), composeVipMusterilerPage,
                                   QStringLiteral("vipMusterilerPage"), std::move(calls));
}

} // namespace crm
