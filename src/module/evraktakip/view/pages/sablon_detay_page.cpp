/*
 * Builds the page that lists one template's items, with a header card above the list and an
 * add/edit form. A descriptor holds the fields, texts and server calls. The compose step adds the
 * header, the search and the signal connections, and only then is the page started. The special
 * codes live in one shared record list: a coroutine fills it whenever a load starts, and the
 * form's drop-down reads it. Lists, inserts and the header count all belong to the template whose
 * id was read when the descriptor was made.
 */
#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "module/evraktakip/api/ozel_kod_api.h"
#include "module/evraktakip/api/sablon_api.h"
#include "module/evraktakip/evraktakip_constants.h"
#include "module/evraktakip/model/evrak_kod_rules.h"
#include "module/evraktakip/public/sablonlar.h"
#include "module/evraktakip/view/pages/evrak_list_parts.h"
#include "module/evraktakip/view/pages/widgets/evrak_ui.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/display/page_parts.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_text_input.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace evraktakip {

using core::Lang;

namespace {

// Caps the content width of the page through the descriptor's contentMaxWidth.
constexpr int kKalemWidth = 1100;

// The template over its items: its name and description, the item count and the add button.
class SablonBaslik final : public QFrame
{
public:
    // Builds the card from the template as it was when the page opened; nothing here updates the
    // name or the description later. Only the count changes, through refresh(). The page is kept
    // by reference, so the card must not outlive it.
    SablonBaslik(recordlist::RecordListPage &page, const QJsonObject &sablon)
        : QFrame(&page)
        , m_page(page)
    {
        setObjectName(QStringLiteral("sablonBaslik"));
        ui::outlineCard(this);
        const widget::SchemeColors colors = widget::style::scheme();
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(16, 12, 16, 12);
        line->setSpacing(12);
        line->addWidget(widget::iconLabel(QStringLiteral("description"), colors.primary, 32, this),
                        0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        // The fallback text stands only for a name that is missing or not a string. An empty
        // string is still a string and shows as an empty label.
        const QJsonValue name = sablon.value(QStringLiteral("name"));
        m_name = widget::textLabel(name.isString() ? name.toString()
                                                   : Lang::txt(QStringLiteral("bilinmeyen_sablon")),
                                   20, true, colors.onSurface, this);
        m_name->setObjectName(QStringLiteral("sablonAdi"));
        m_name->setWordWrap(true);
        texts->addWidget(m_name);
        const QString description = sablon.value(QStringLiteral("description")).toString();
        if (!description.isEmpty()) {
            auto *about = widget::textLabel(description, 13, false, colors.onSurfaceVariant, this);
            about->setObjectName(QStringLiteral("sablonAciklama"));
            about->setWordWrap(true);
            // Room for two wrapped lines and 2 pixels to spare: a line spacing of 16 gives 16 * 2
            // + 2 = 34. Longer text is cut, so a long description can't push the list down.
            about->setMaximumHeight(about->fontMetrics().lineSpacing() * 2 + 2);
            texts->addWidget(about);
        }
        m_count = widget::textLabel(QString(), 13, false, colors.primary, this);
        m_count->setObjectName(QStringLiteral("kalemSayisi"));
        texts->addWidget(m_count);
        line->addLayout(texts, 1);
        m_add = widget::flatButton(Lang::txt(QStringLiteral("kalem_ekle")), colors.primary,
                                   colors.onPrimary, this, QStringLiteral("add"));
        m_add->setObjectName(QStringLiteral("kalemEkle"));
        line->addWidget(m_add, 0, Qt::AlignTop);
        // Fills the count once by hand, as no change signal is connected yet; it needs m_count, so
        // it comes after the labels are made.
        refresh();
    }

    // The card only makes this button. composeSablonKalemleriPage hands it to useAddButton, which
    // ties it to the page.
    QPushButton *addButton() const { return m_add; }

    // The items loaded, whatever the search shows.
    void refresh()
    {
        m_count->setText(QString::number(m_page.notifier().records().size()) + u' ' +
                         Lang::txt(QStringLiteral("kalem")));
    }

private:
    recordlist::RecordListPage &m_page;
    QLabel *m_name = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_add = nullptr;
};

// The card's second line: the description, then the alert and validity days above 0.
QString kalemSubtitle(const QJsonObject &record)
{
    // Only the parts that have something to say are joined, so no stray separator appears. With
    // the description "Kimlik", 30 alert days and 0 validity days the line is "Kimlik · 30 " and
    // the alert word. A count that is missing, a string or a fraction reads as 0 through toInt and
    // is left out.
    QStringList parts;
    const QString description = record.value(QStringLiteral("description")).toString();
    if (!description.isEmpty())
        parts.append(description);
    const int alert = record.value(QStringLiteral("alertDayCount")).toInt();
    const int expiry = record.value(QStringLiteral("expiryDayCount")).toInt();
    if (alert > 0)
        parts.append(QString::number(alert) + u' ' + Lang::txt(QStringLiteral("gun_uyari")));
    if (expiry > 0)
        parts.append(QString::number(expiry) + u' ' + Lang::txt(QStringLiteral("gun_gecerlilik")));
    return parts.join(QStringLiteral(" · "));
}

// Makes the field for either day count; the two differ only in key and caption. A new item starts
// at "0", an existing one goes through read, and check decides whether the text may be saved.
recordlist::Field dayCountField(const QString &key, const QString &captionKey)
{
    recordlist::Field field;
    field.key = key;
    field.type = recordlist::Field::Type::wholeNumber;
    field.hintKey = QStringLiteral("0");
    field.captionKey = captionKey;
    field.initial = QStringLiteral("0");
    field.refusalKey = QStringLiteral("gecerli_sayi_girin");
    // As the server holds it: a count that is no whole number shows as it came and is refused.
    field.read = [key](const QJsonObject &record) {
        // Seventeen digits keep the number as it was stored. With the default six, 1234567 would
        // turn into "1.23457e+06", while here it stays "1234567", and 2.5 stays "2.5" for the
        // check to judge.
        const QJsonValue value = record.value(key);
        if (value.isDouble())
            return QString::number(value.toDouble(), 'g', 17);
        if (value.isString())
            return value.toString();
        // Missing, null and other kinds of value count as no days.
        return QStringLiteral("0");
    };
    // dayCountRefusal answers with a text key, which is translated when the check runs. No value
    // means the text is accepted.
    field.check = [](const QString &text) -> std::optional<QString> {
        if (auto refusal = dayCountRefusal(text))
            return Lang::txt(*refusal);
        return std::nullopt;
    };
    return field;
}

// The values the form sends: `update` keeps an emptied description as "", an add sends none.
KalemValues kalemValuesOf(const QJsonObject &values, bool update)
{
    // Turns the form's JSON into the values of the API call. Name and description are trimmed
    // first, so a description of blanks counts as empty. The day counts must arrive as JSON
    // numbers, because toInt turns a string such as "30" into 0.
    KalemValues kalem;
    kalem.name = values.value(QStringLiteral("name")).toString().trimmed();
    const QString description = values.value(QStringLiteral("description")).toString().trimmed();
    if (update || !description.isEmpty())
        kalem.description = description;
    kalem.alertDayCount = values.value(QStringLiteral("alertDayCount")).toInt();
    kalem.expiryDayCount = values.value(QStringLiteral("expiryDayCount")).toInt();
    // With "seciniz" left standing the code is empty and ozelKodId stays unset, for an add and an
    // update alike.
    const QString code = values.value(QStringLiteral("ozelKodId")).toString();
    if (!code.isEmpty())
        kalem.ozelKodId = code;
    return kalem;
}

// Wraps a list call and drops the removed items from its answer, keeping the order of the rest.
// All other parts of the result pass through unchanged, so a failed load still reaches the page
// with its own message. The task can't be copied, hence the move.
QCoro::Task<core::RestResult> liveItems(QCoro::Task<core::RestResult> load)
{
    core::RestResult result = co_await std::move(load);
    QJsonArray live;
    for (const QJsonValue &element : std::as_const(result.results)) {
        if (!isRemovedRecord(element.toObject()))
            live.append(element);
    }
    result.results = live;
    co_return result;
}

// Loads every special code for the form's drop-down; a failure is told and the drop-down offers
// only "seciniz".
QCoro::Task<> loadCodes(QPointer<recordlist::RecordListNotifier> notifier,
                        std::shared_ptr<LoadedRecords> codes)
{
    // Shared with the page lambda below, so the API object lives as long as either the coroutine
    // or a pending page request needs it.
    auto api = std::make_shared<OzelKodApi>();
    QString failure;
    // A refused answer and a thrown error both end up in `failure`, so the user is told in one
    // place after the try block.
    try {
        QCoro::Task<core::RestResult> load = loadEveryPage(
            [api](int limit, int skip) { return api->getOzelKodlar(limit, skip); }, codes);
        const core::RestResult result = co_await std::move(load);
        if (!result.success)
            failure = result.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // The page may have been closed while the pages were loading. The QPointer is then null and
    // the failure is dropped instead of reaching a deleted notifier.
    if (!failure.isEmpty() && notifier)
        notifier->tell(Lang::txt(QStringLiteral("ozel_kodlar_yuklenirken_hata")) +
                           QStringLiteral(": ") + failure,
                       true);
}

} // namespace

// The closures below hold the template id, the code list and the API object by value, so the
// descriptor doesn't depend on the arguments once it is returned.
recordlist::Descriptor sablonKalemleriDescriptor(QJsonObject sablon,
                                                 std::shared_ptr<LoadedRecords> codes)
{
    // Listing and adding need the template's id; updating and deleting go by the item's id alone.
    const QString sablonId = recordlist::idOf(sablon);
    recordlist::Descriptor d;
    d.topic = QStringLiteral("sablonKalem");
    d.logName = QStringLiteral("stravon.evraktakip.sablon");
    d.module = QString(kModuleName);
    d.contentMaxWidth = kKalemWidth;
    const recordlist::Field name =
        nameField(QStringLiteral("kalem_adi_girin"), QStringLiteral("kalem_adi"),
                  QStringLiteral("kalem_adi_bos_olamaz"), QStringLiteral("kalem_adi_cok_kisa"));
    recordlist::Field description;
    description.key = QStringLiteral("description");
    description.hintKey = QStringLiteral("kalem_aciklama_girin");
    description.captionKey = QStringLiteral("kalem_aciklama");
    recordlist::Field code;
    code.key = QStringLiteral("ozelKodId");
    code.type = recordlist::Field::Type::choice;
    code.hintKey = QStringLiteral("seciniz");
    code.captionKey = QStringLiteral("ozel_kod");
    code.read = [](const QJsonObject &record) {
        return record.value(QStringLiteral("ozelKodId")).toString();
    };
    // Reads the shared list when called, not when the descriptor is built, since the codes are
    // still empty then. Capturing a copy of codes->all here would leave the drop-down without
    // codes for good. The record is ignored: adding and editing offer the same choices.
    code.choices = [codes](const std::optional<QJsonObject> &) {
        return ozelKodDropdownList(codes->all);
    };
    d.fields = {
        name, description, code,
        dayCountField(QStringLiteral("alertDayCount"), QStringLiteral("uyari_gun_sayisi")),
        dayCountField(QStringLiteral("expiryDayCount"), QStringLiteral("gecerlilik_gun_sayisi"))};
    d.addKey = QStringLiteral("kalem_ekle");
    d.form.addTitleKey = QStringLiteral("sablon_kalemi_ekle");
    d.form.editTitleKey = QStringLiteral("sablon_kalemi_duzenle");
    d.form.saveKey = QStringLiteral("kaydet");
    d.form.updateKey = QStringLiteral("guncelle");
    d.form.dialogName = QStringLiteral("sablonKalemForm");
    d.form.maxWidth = 560;
    d.emptyKey = QStringLiteral("henuz_kalem_yok");
    d.icon = d.emptyIcon = QStringLiteral("list");
    d.deletion.dialogName = QStringLiteral("sablonKalemSil");
    d.deletion.question = [](const QJsonObject &record) {
        return deleteQuestion(QStringLiteral("sablon_kalemi_sil"),
                              QStringLiteral("sablon_kalemi_silme_onay"), record);
    };
    d.notices.added = QStringLiteral("sablon_kalemi_basariyla_eklendi");
    d.notices.updated = QStringLiteral("sablon_kalemi_basariyla_guncellendi");
    d.notices.removed = QStringLiteral("sablon_kalemi_basariyla_silindi");
    d.notices.addFailed = QStringLiteral("sablon_kalemi_eklenirken_hata");
    d.notices.updateFailed = QStringLiteral("sablon_kalemi_guncellenirken_hata");
    d.notices.removeFailed = QStringLiteral("sablon_kalemi_silinirken_hata");
    d.notices.loadFailed = QStringLiteral("kalemler_yuklenirken_hata");
    evrakListBehaviour(d, kalemSubtitle);
    // One API object serves all four calls and lives as long as one of their closures does.
    auto api = std::make_shared<SablonApi>();
    // The items come in a single request, unlike the codes, which are fetched page by page.
    d.calls.list = [api, sablonId] { return liveItems(api->getSablonKalemleri(sablonId)); };
    d.calls.create = [api, sablonId](QJsonObject values) {
        return api->sablonKalemEkle(sablonId, kalemValuesOf(values, false));
    };
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->sablonKalemGuncelle(id, kalemValuesOf(values, true));
    };
    d.calls.remove = [api](QString id) { return api->sablonKalemSil(id); };
    return d;
}

// Must run before page.start(), so that the loadStarted connection below exists when the first
// load begins. `sablon` is needed only for the header card.
void composeSablonKalemleriPage(recordlist::RecordListPage &page, QJsonObject sablon,
                                std::shared_ptr<LoadedRecords> codes)
{
    auto *above = new recordlist::PanelHeader();
    auto *header = new SablonBaslik(page, sablon);
    above->addPanel(header);
    useAddButton(page, header->addButton());
    page.addAbove(above);
    // The header is also the context of the connection, so Qt cuts it when the header is destroyed
    // and the raw pointer in the lambda is never used after that.
    QObject::connect(&page.notifier(), &core::ChangeNotifier::changed, header,
                     [header] { header->refresh(); });
    composeEvrakList(page, {.search = {.headingKey = QStringLiteral("sablon_kalemleri"),
                                       .hintKey = QStringLiteral("kalem_ara"),
                                       .icon = QStringLiteral("list"),
                                       .matches = nameOrDescriptionMatches},
                            .noHitsKey = QStringLiteral("kalem_bulunamadi"),
                            .emptyNoteKey = QStringLiteral("ilk_kaleminizi_ekleyin"),
                            .loadingKey = QString(),
                            .addLeadKey = QStringLiteral("sablon_kalemi_ekle_aciklama"),
                            .editLeadKey = QStringLiteral("sablon_kalemi_duzenle_aciklama")});
    // The day counts take digits only.
    for (const QString &key : {QStringLiteral("alertDayCount"), QStringLiteral("expiryDayCount")})
        page.tuneInput(key, [](widget::STextInputOptions &options) {
            // Keeps a minus sign or a decimal point from being typed. The field's own check is
            // still needed, because read can put a stored value such as 2.5 into the input.
            options.inputFormatters = {new widget::AllowListFilter(QStringLiteral("[0-9]"))};
            // Only a hint for on-screen keyboards; the filter above does the restricting.
            options.keyboardType = Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText;
        });
    // The special codes the form offers load beside the items.
    QPointer<recordlist::RecordListNotifier> notifier = &page.notifier();
    // Tied to loadStarted, so a reload of the items fetches the codes again too. The coroutine
    // runs on by itself and may outlast the page, so it gets a QPointer and a share of the list
    // rather than references.
    QObject::connect(&page.notifier(), &recordlist::RecordListNotifier::loadStarted, &page,
                     [notifier, codes] {
                         core::fireAndForget(loadCodes(notifier, codes), "template item codes");
                     });
}

// Returns the page without a parent; the caller has to place it or take ownership.
QWidget *createSablonDetayPage(QJsonObject sablon)
{
    // The same list must go to the descriptor, which reads it, and to the compose step, which
    // fills it. With two lists the drop-down would stay empty.
    auto codes = std::make_shared<LoadedRecords>();
    auto *page = new recordlist::RecordListPage(sablonKalemleriDescriptor(sablon, codes));
    page->setObjectName(QStringLiteral("sablonDetayPage"));
    // The template is moved only here, at its last use; the descriptor above took a copy.
    composeSablonKalemleriPage(*page, std::move(sablon), codes);
    page->start();
    return page;
}

} // namespace evraktakip
