#pragma once

// The trainer-assistant module's pages by name, and the factories of the routine-class and
// studio-settings pages, which come with their own issues: until a factory is replaced, its page
// is an honest "not built yet" panel under its own title.

#include <QLatin1StringView>
#include <QString>
#include <functional>

class QWidget;

namespace tavelo {

//! Builders of the pages the module opens but does not build itself.
struct TaveloPageFactories
{
    //! The routine classes (`RutinDersler`); `backButton` false on the main navigation.
    std::function<QWidget *(bool backButton)> rutinDersler;
    //! One weekly class (`RutinDersGoruntule`).
    std::function<QWidget *(const QString &weeklyId)> rutinDersGoruntule;
    std::function<QWidget *()> primAyarlari;
    std::function<QWidget *()> primHesaplamaRapor;
    std::function<QWidget *()> odalar;
    std::function<QWidget *()> kategoriler;
    std::function<QWidget *()> antrenorSaatleri;
};

//! The factories in use; a later module replaces the ones it builds.
TaveloPageFactories &pageFactories();

//! The session calendar (`Dersler`).
QWidget *createDerslerPage();
//! The module home page (`TaveloHomePage`).
QWidget *createTaveloHomePage();
//! A participant report by its route name ("demo_katilimcilar", "yok_sayilan_katilimcilar",
//! "antrenor_ders_rapor").
QWidget *createReportPage(QLatin1StringView routeName);

} // namespace tavelo
