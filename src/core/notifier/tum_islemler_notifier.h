#pragma once

#include "core/module/app_module.h"
#include "core/notifier/change_notifier.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

namespace core {

//! One heading of the all-operations page with its buttons.
struct CoreTumIslemGroupModel
{
    QString key;
    QString title; //!< translation key
    QList<AppModuleTumIslemButonModel> buttons;
};

//! The data of the all-operations page: the modules' buttons under their group headings, a
//! search over them and the favourites kept in "tum_islemler_favoriler".
class TumIslemlerNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    //! Rebuilds groups and buttons from the modules, then reads the favourites.
    void fetch();
    QCoro::Task<> initFavoriler();
    bool isFavorite(const QString &labelKey) const;
    QCoro::Task<> favoriEkle(QString labelKey);
    QCoro::Task<> favoriCikart(QString labelKey);
    //! Buttons whose label key contains `text`, Turkish letters folded; none for a blank text.
    void search(const QString &text);

    const QList<CoreTumIslemGroupModel> &groups() const { return m_groups; }
    const QStringList &favoriteKeys() const { return m_favoriteKeys; }
    const QList<AppModuleTumIslemButonModel> &allButtons() const { return m_allButtons; }
    const QList<AppModuleTumIslemButonModel> &searchResults() const { return m_searchResults; }
    const QList<AppModuleTumIslemButonModel> &favoriteButtons() const { return m_favoriteButtons; }

private:
    void loadFavorites();
    void storeFavorites();

    QList<CoreTumIslemGroupModel> m_groups;
    QStringList m_favoriteKeys;
    QList<AppModuleTumIslemButonModel> m_allButtons;
    QList<AppModuleTumIslemButonModel> m_searchResults;
    QList<AppModuleTumIslemButonModel> m_favoriteButtons;
};

} // namespace core
