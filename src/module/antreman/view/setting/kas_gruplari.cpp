#include "module/antreman/public/kas_gruplari.h"

#include "module/antreman/api/antreman_api.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/dialog/template_dialogs.h"

#include <memory>

namespace antreman {

using recordlist::Descriptor;

Descriptor kasGruplariDescriptor()
{
    Descriptor d;
    d.topic = QStringLiteral("kasGruplari");
    d.logName = QStringLiteral("kasgruplari");
    d.fields = {{.key = QStringLiteral("name"),
                 .required = true,
                 .requiredKey = QStringLiteral("kas_grubu_adi_bos"),
                 .captionKey = QStringLiteral("kas_grubu_adi"),
                 .maxLength = 100}};
    d.backLabelKey = QStringLiteral("kas_gruplari");
    d.backWidth = 140;
    d.refreshButton = true;
    d.centredAdd = true;
    d.addKey = QStringLiteral("yeni_kas_grubu");
    d.form.saveKey = QStringLiteral("kaydet");
    d.form.updateKey = QStringLiteral("guncelle");
    d.noticeTexts.added = QStringLiteral("grup_eklendi");
    d.noticeTexts.updated = QStringLiteral("guncellendi");
    d.noticeTexts.removed = QStringLiteral("grup_silindi");
    // Refusals are the server's own words: under the form's field, or as the delete's toast.
    d.form.refusal = recordlist::FormRefusal::form;
    d.form.cancel = false;
    d.form.dialogName = QStringLiteral("kasGrubuDialog");
    d.icon = QStringLiteral("fitness_center");
    d.card.tinted = true;
    d.card.buttons = recordlist::CardLook::Buttons::glyph;
    d.card.nameSize = 17;
    d.card.padding = 9;
    d.card.buttonSize = 24;
    d.rowHeight = 40;
    d.buttonGap = 6;
    d.listTopPadding = 4;
    d.successColor = widget::Template::toastColor(QStringLiteral("success"));
    d.toastMs = 2000;
    d.deletion.confirmKey = QStringLiteral("onayla");
    // The plain yes/no question, without a title or a text.
    d.deletion.question = [](const QJsonObject &) { return recordlist::DeleteQuestion{}; };
    // The groups stay in the order the server gives them.
    d.sort = recordlist::asServed;
    auto api = std::make_shared<AntremanApi>();
    d.calls.list = [api] { return api->getKasGruplari(); };
    d.calls.create = [api](QJsonObject values) {
        return api->kasGrubuEkle(values.value(QLatin1String("name")).toString());
    };
    d.calls.update = [api](QString id, QJsonObject values) {
        return api->kasGrubuGuncelle(std::move(id), values.value(QLatin1String("name")).toString());
    };
    d.calls.remove = [api](QString id) { return api->kasGrubuSil(std::move(id)); };
    return d;
}

void composeKasGruplari(recordlist::RecordListPage &page)
{
    // The form is its field and the save: no title over them.
    QObject::connect(&page, &recordlist::RecordListPage::formOpened, &page,
                     [](recordlist::RecordFormDialog *form) { form->titleLabel()->hide(); });
}

QWidget *createKasGruplariPage()
{
    auto *page =
        new recordlist::RecordListPage(new recordlist::RecordListNotifier(kasGruplariDescriptor()));
    composeKasGruplari(*page);
    page->start();
    return page;
}

} // namespace antreman
