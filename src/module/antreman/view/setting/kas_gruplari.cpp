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
    d.saveKey = QStringLiteral("kaydet");
    d.updateKey = QStringLiteral("guncelle");
    d.noticeTexts.added = QStringLiteral("grup_eklendi");
    d.noticeTexts.updated = QStringLiteral("guncellendi");
    d.noticeTexts.removed = QStringLiteral("grup_silindi");
    // Refusals are the server's own words: under the form's field, or as the delete's toast.
    d.formRefusal = recordlist::FormRefusal::form;
    d.formTitle = false;
    d.formCancel = false;
    d.dialogName = QStringLiteral("kasGrubuDialog");
    d.icon = QStringLiteral("fitness_center");
    recordlist::CardLook card;
    card.tinted = true;
    card.buttons = recordlist::CardLook::Buttons::glyph;
    card.nameSize = 17;
    card.padding = 9;
    card.buttonSize = 24;
    card.rowHeight = 40;
    card.buttonGap = 6;
    d.cards = recordlist::RecordCardDelegate::with(std::move(card));
    d.listTopPadding = 4;
    d.successColor = widget::Template::toastColor(QStringLiteral("success"));
    d.toastMs = 2000;
    d.deleteConfirmKey = QStringLiteral("onayla");
    // The plain yes/no question, without a title or a text.
    d.deleteQuestion = [](const QJsonObject &) { return recordlist::DeleteQuestion{}; };
    // The groups stay in the order the server gives them.
    d.sort = [](QList<QJsonObject> &) {};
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

QWidget *createKasGruplariPage()
{
    return recordlist::startedPage(kasGruplariDescriptor());
}

} // namespace antreman
