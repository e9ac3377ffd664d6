#pragma once

// The contracts module's pages, made and opened in one place.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace sozlesme {

enum class SozlesmePage { onaylanan, onaylanmamisPaket, onaylanmamis, sozlesmeler, yeniSozlesme };

//! The page's key: its named page, its title key and its all-operations button's title.
QString sozlesmePageKey(SozlesmePage page);
QWidget *createSozlesmePage(SozlesmePage page);
//! Opens `page` full screen over `context`: the lists bring their own header, the new-template
//! editor has the framework's bar titled "yeni_sozlesme".
void openSozlesmePage(QPointer<QWidget> context, SozlesmePage page);

} // namespace sozlesme
