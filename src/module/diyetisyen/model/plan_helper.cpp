/*
 * Turns the codes of the plan vocabulary into translated labels, and converts numbers between text
 * and double. The constant lists are the source of the tables: keysOf picks a list by table name
 * and pairs each code with a translation key, the label getters pass those keys through
 * core::Lang, and the text getters search the resulting table for one code. Nothing is cached or
 * modified between calls, so the methods need no order, but each label request builds its table
 * again. Number handling is independent of the tables: readNumber tries a fast path for plain
 * figures before it turns to QLocale, and decimalText writes finite values in a form that
 * readNumber accepts.
 */
#include "module/diyetisyen/model/plan_helper.h"

#include "core/i18n/lang.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <initializer_list>

namespace diyetisyen {

namespace {

using Codes = std::initializer_list<const char *>;

// A code and its key where the key does not follow the table's rule.
struct KeyedCode
{
    const char *code;
    const char *key;
};

// The order in this and the following lists is the order of the rows that keysOf and the label
// getters return. A code is also the value that lookups compare exactly, so renaming one here
// means the old spelling no longer finds a label and is shown as it stands.
const Codes kGenderCodes{"man", "woman"};
// Written as pairs because no single prefix or suffix yields these keys: "sedentary" is its own
// key, "light" becomes "light_active", but "active" becomes "very_active".
const std::initializer_list<KeyedCode> kActivityRows{{"sedentary", "sedentary"},
                                                     {"light", "light_active"},
                                                     {"moderate", "moderate_active"},
                                                     {"active", "very_active"},
                                                     {"extreme", "extreme_active"}};
// The keys here are the code plus "_job", yet they are spelled out, so a new row has to give its
// full key.
const std::initializer_list<KeyedCode> kJobRows{{"office", "office_job"},
                                                {"standing", "standing_job"},
                                                {"field", "field_job"},
                                                {"hybrid", "hybrid_job"}};
// These codes serve as keys without any prefix, as do those of gender, diet, goal and health. An
// equal code in two of these tables therefore shares one translation: "local_foods" stands here
// and in the diet table, and both rows get the same label.
const Codes kPreferenceCodes{"organic_foods",   "local_foods",    "avoid_processed",  "quick_meals",
                             "budget_friendly", "seasonal_foods", "fresh_ingredients"};
// Short codes that would be ambiguous as keys; keysOf puts "vitamin_" in front, so "b12" is looked
// up as "vitamin_b12".
const Codes kVitaminCodes{"a", "b1", "b2", "b3", "b5", "b6", "b7", "b9", "b12", "c", "d", "e", "k"};
const Codes kMineralCodes{"calcium",    "magnesium",  "iron",    "sodium",    "potassium",
                          "phosphorus", "zinc",       "copper",  "manganese", "selenium",
                          "iodine",     "molybdenum", "chloride"};

// Keys are formed with "_cuisine", which keeps "mediterranean" here ("mediterranean_cuisine")
// apart from the diet code of the same spelling. A code added here needs a translation under the
// suffixed key unless it is also listed in kCuisineOwnKeys.
const Codes kCuisineCodes{
    "turkish",    "ottoman",       "aegean",       "black_sea",      "southeastern",
    "anatolian",  "mediterranean", "greek",        "italian",        "spanish",
    "french",     "moroccan",      "tunisian",     "middle_eastern", "lebanese",
    "syrian",     "persian",       "iraqi",        "saudi",          "yemeni",
    "emirati",    "asian",         "chinese",      "japanese",       "korean",
    "thai",       "vietnamese",    "indian",       "pakistani",      "bangladeshi",
    "indonesian", "malaysian",     "filipino",     "singaporean",    "american",
    "mexican",    "brazilian",     "argentine",    "peruvian",       "colombian",
    "caribbean",  "cuban",         "european",     "german",         "british",
    "russian",    "polish",        "hungarian",    "scandinavian",   "dutch",
    "belgian",    "austrian",      "swiss",        "portuguese",     "balkan",
    "albanian",   "bosnian",       "serbian",      "croatian",       "bulgarian",
    "romanian",   "african",       "ethiopian",    "egyptian",       "south_african",
    "nigerian",   "australian",    "polynesian",   "fusion",         "international",
    "mixed",      "contemporary",  "molecular",    "street_food",    "comfort_food",
    "fast_food",  "fine_dining",   "home_cooking", "traditional",    "modern"};
// Cuisines whose key is the code itself rather than the code and "_cuisine".
const Codes kCuisineOwnKeys{"street_food", "comfort_food", "fast_food", "fine_dining",
                            "home_cooking"};

const Codes kDietCodes{"normal",
                       "balanced",
                       "vegetarian",
                       "vegan",
                       "pescatarian",
                       "flexitarian",
                       "raw_vegan",
                       "keto",
                       "low_carb",
                       "atkins",
                       "carnivore",
                       "high_protein",
                       "bodybuilding",
                       "low_fat",
                       "very_low_fat",
                       "paleo",
                       "mediterranean",
                       "dash",
                       "nordic",
                       "okinawa",
                       "intermittent_fasting",
                       "omad",
                       "alternate_day_fasting",
                       "time_restricted",
                       "gluten_free",
                       "lactose_free",
                       "dairy_free",
                       "egg_free",
                       "nut_free",
                       "soy_free",
                       "shellfish_free",
                       "low_sodium",
                       "low_sugar",
                       "sugar_free",
                       "low_glycemic",
                       "diabetic_friendly",
                       "heart_healthy",
                       "kidney_friendly",
                       "anti_inflammatory",
                       "alkaline",
                       "calorie_restricted",
                       "portion_control",
                       "very_low_calorie",
                       "pregnancy_safe",
                       "breastfeeding_safe",
                       "baby_led_weaning",
                       "toddler_friendly",
                       "elderly_friendly",
                       "whole30",
                       "macrobiotic",
                       "ayurvedic",
                       "clean_eating",
                       "organic_only",
                       "local_foods",
                       "seasonal",
                       "halal",
                       "kosher"};

// Code and key are the same text except for the one row that phGoalRows corrects. Some codes hold
// non-ASCII letters, such as the dotless ı in "sakatlık_sonrasi_iyilesme", and there the key keeps
// the letter too. "Tidying" such a spelling would change both the code and the key.
const Codes kGoalCodes{"kilo_verme",
                       "hizli_kilo_verme",
                       "yavas_saglikli_kilo_verme",
                       "kilo_koruma",
                       "kilo_alma",
                       "saglikli_kilo_alma",
                       "ideal_kiloya_ulasma",
                       "yoyo_etkisi_onleme",
                       "kas_kazanimi",
                       "yag_yakimi",
                       "vucut_sekillendirme",
                       "kas_hipertrofisi",
                       "lean_bulk",
                       "cutting",
                       "recomposition",
                       "bel_incelme",
                       "karin_yagi_azaltma",
                       "gluete_sekillendirme",
                       "kol_kaslari_gelistirme",
                       "gogus_gelistirme",
                       "sirt_gelistirme",
                       "bacak_gelistirme",
                       "omuz_gelistirme",
                       "six_pack",
                       "v_taper",
                       "selulit_azaltma",
                       "guc_arttirma",
                       "dayaniklilik",
                       "kardiyovaskuler_dayaniklilik",
                       "kas_dayanikliligi",
                       "spor_performansi",
                       "atletik_performans",
                       "crossfit_performansi",
                       "powerlifting",
                       "olympic_lifting",
                       "calisthenics",
                       "hiz_gelistirme",
                       "ceviklik_gelistirme",
                       "patlayici_guc",
                       "maksimal_kuvvet",
                       "fonksiyonel_fitness",
                       "maraton_hazirligi",
                       "yarim_maraton",
                       "10k_kosu",
                       "5k_kosu",
                       "ultra_maraton",
                       "triathlon",
                       "ironman",
                       "bisiklet_performansi",
                       "yuzme_performansi",
                       "esneklik_arttirma",
                       "mobilite_gelistirme",
                       "yoga_performansi",
                       "pilates_performansi",
                       "denge_gelistirme",
                       "postür_duzeltme",
                       "diyabet_dostu",
                       "tansiyon_kontrolu",
                       "kolesterol_dusurme",
                       "kalp_damar_sagligi",
                       "tiroid_dostu",
                       "pcos_beslenme",
                       "anti_inflamatuar",
                       "bagisiklik_guclendirme",
                       "enerji_arttirma",
                       "metabolizma_hizlandirma",
                       "sindirim_sagligi",
                       "bagirsaklar_sagligi",
                       "hormon_dengesi",
                       "uyku_kalitesi",
                       "stres_yonetimi",
                       "mental_performans",
                       "beyin_sagligi",
                       "kemik_yogunlugu",
                       "eklem_sagligi",
                       "cilt_sagligi",
                       "sac_sagligi",
                       "anti_aging",
                       "detoks",
                       "inflamasyon_azaltma",
                       "hamilelik_oncesi",
                       "hamilelik",
                       "dogum_sonrasi",
                       "emzirme_donemi",
                       "menopoz_yonetimi",
                       "yaslilik_sagligi",
                       "cocuk_gelisimi",
                       "ergen_gelisimi",
                       "sakatlık_sonrasi_iyilesme",
                       "ameliyat_sonrasi_iyilesme",
                       "kas_iyilestirme",
                       "yaralanma_onleme",
                       "kronik_agri_yonetimi",
                       "fit_gorunum",
                       "atletik_gorunum",
                       "beach_body",
                       "model_fizigi",
                       "bodybuilding_yarismasi",
                       "physique_yarismasi",
                       "bikini_yarismasi",
                       "saglikli_yasam",
                       "aktif_yasam",
                       "uzun_omur",
                       "kaliteli_yasam",
                       "ozguven_arttirma",
                       "disiplin_kazanma",
                       "aliskanlık_olusturma"};

// Groups and their members stand side by side as independent rows, for example "milk", "casein"
// and "whey". Nothing in the lookups links them: a code matches its own row only.
const Codes kAllergenCodes{"gluten",
                           "wheat",
                           "milk",
                           "eggs",
                           "fish",
                           "shellfish",
                           "tree_nuts",
                           "peanuts",
                           "soy",
                           "sesame",
                           "barley",
                           "rye",
                           "oats",
                           "corn",
                           "rice",
                           "lactose",
                           "casein",
                           "whey",
                           "butter",
                           "cheese",
                           "yogurt",
                           "cream",
                           "egg_white",
                           "egg_yolk",
                           "albumin",
                           "salmon",
                           "tuna",
                           "cod",
                           "anchovy",
                           "sardine",
                           "mackerel",
                           "shrimp",
                           "crab",
                           "lobster",
                           "oyster",
                           "mussel",
                           "clam",
                           "scallop",
                           "squid",
                           "octopus",
                           "almond",
                           "walnut",
                           "cashew",
                           "pistachio",
                           "hazelnut",
                           "pecan",
                           "macadamia",
                           "brazil_nut",
                           "pine_nut",
                           "chestnut",
                           "chickpea",
                           "lentil",
                           "pea",
                           "bean",
                           "lupin",
                           "sunflower_seed",
                           "pumpkin_seed",
                           "chia_seed",
                           "flax_seed",
                           "poppy_seed",
                           "strawberry",
                           "kiwi",
                           "banana",
                           "avocado",
                           "peach",
                           "apple",
                           "citrus",
                           "mango",
                           "pineapple",
                           "melon",
                           "celery",
                           "carrot",
                           "tomato",
                           "potato",
                           "eggplant",
                           "pepper",
                           "onion",
                           "garlic",
                           "mushroom",
                           "mustard",
                           "coriander",
                           "parsley",
                           "dill",
                           "basil",
                           "mint",
                           "cinnamon",
                           "paprika",
                           "cumin",
                           "beef",
                           "pork",
                           "chicken",
                           "turkey",
                           "lamb",
                           "gelatin",
                           "sulfites",
                           "msg",
                           "food_coloring",
                           "preservatives",
                           "artificial_sweeteners",
                           "benzoate",
                           "tartrazine",
                           "honey",
                           "royal_jelly",
                           "propolis",
                           "latex",
                           "yeast",
                           "mold",
                           "caffeine",
                           "alcohol",
                           "chocolate",
                           "cocoa",
                           "birch_pollen_related",
                           "latex_fruit_syndrome",
                           "oral_allergy_syndrome",
                           "high_histamine",
                           "fermented_foods",
                           "aged_cheese",
                           "cured_meat",
                           "pickled_foods",
                           "high_fodmap",
                           "fructose",
                           "sorbitol",
                           "mannitol",
                           "xylitol"};

// Holds general and specific codes together, such as "diabetes" and "diabetes_type2". They are
// matched as whole strings, so the longer code is never taken for the shorter one.
const Codes kHealthCodes{"antidepressants",
                         "smoker",
                         "alcohol_use",
                         "diabetes",
                         "diabetes_type1",
                         "diabetes_type2",
                         "prediabetes",
                         "metabolic_syndrome",
                         "insulin_resistance",
                         "hypertension",
                         "heart_disease",
                         "coronary_artery_disease",
                         "heart_failure",
                         "arrhythmia",
                         "cholesterol",
                         "high_cholesterol",
                         "high_triglycerides",
                         "atherosclerosis",
                         "thyroid",
                         "hypothyroidism",
                         "hyperthyroidism",
                         "hashimoto",
                         "graves_disease",
                         "pcos",
                         "hormonal_imbalance",
                         "menopause",
                         "endometriosis",
                         "ibs",
                         "ibd",
                         "crohns_disease",
                         "ulcerative_colitis",
                         "celiac",
                         "gluten_sensitivity",
                         "lactose_intolerance",
                         "fructose_intolerance",
                         "gerd",
                         "gastritis",
                         "peptic_ulcer",
                         "constipation",
                         "diarrhea",
                         "diverticulitis",
                         "gallstones",
                         "pancreatitis",
                         "liver_disease",
                         "fatty_liver",
                         "cirrhosis",
                         "hepatitis",
                         "kidney_disease",
                         "chronic_kidney_disease",
                         "kidney_stones",
                         "dialysis",
                         "anemia",
                         "iron_deficiency_anemia",
                         "vitamin_b12_deficiency",
                         "folate_deficiency",
                         "hemochromatosis",
                         "thalassemia",
                         "asthma",
                         "copd",
                         "sleep_apnea",
                         "osteoporosis",
                         "osteopenia",
                         "arthritis",
                         "rheumatoid_arthritis",
                         "gout",
                         "depression",
                         "anxiety",
                         "eating_disorder",
                         "anorexia",
                         "bulimia",
                         "binge_eating",
                         "migraine",
                         "epilepsy",
                         "parkinsons",
                         "alzheimers",
                         "multiple_sclerosis",
                         "autoimmune_disease",
                         "lupus",
                         "psoriasis",
                         "eczema",
                         "allergies",
                         "food_allergies",
                         "cancer",
                         "breast_cancer",
                         "colon_cancer",
                         "stomach_cancer",
                         "undergoing_chemotherapy",
                         "undergoing_radiotherapy",
                         "cancer_survivor",
                         "is_pregnant",
                         "is_breastfeeding",
                         "trying_to_conceive",
                         "gestational_diabetes",
                         "preeclampsia",
                         "obesity",
                         "underweight",
                         "malnutrition",
                         "vitamin_d_deficiency",
                         "calcium_deficiency",
                         "dehydration",
                         "sarcopenia",
                         "cachexia",
                         "blood_thinners",
                         "steroids",
                         "diuretics",
                         "substance_abuse",
                         "bariatric_surgery",
                         "gastric_bypass",
                         "sleeve_gastrectomy",
                         "post_surgery_recovery"};

using KeyRows = QList<QPair<QString, QString>>;

// Builds the rows of a table whose keys follow one rule: key = prefix + code + suffix. With
// "allergen_" and "" the code "soy" gives the key "allergen_soy"; with two empty strings the key
// equals the code. Passing the list by value copies no codes, since an initializer_list only
// refers to its array, which here lives as long as the namespace constant.
KeyRows phRows(Codes codes, const char *prefix, const char *suffix)
{
    KeyRows rows;
    rows.reserve(qsizetype(codes.size()));
    for (const char *code : codes) {
        // The codes must be decoded as UTF-8 because some goals contain Turkish letters; read as
        // Latin-1, each of those letters would become two wrong characters and no lookup would
        // match. The prefix and suffix passed in this file are plain ASCII, so Latin-1 is enough
        // for them.
        const QString text = QString::fromUtf8(code);
        rows.append({text, QString::fromLatin1(prefix) + text + QString::fromLatin1(suffix)});
    }
    return rows;
}

// Counterpart of phRows for lists that state their keys outright; it copies each pair unchanged
// and in order.
KeyRows phKeyed(std::initializer_list<KeyedCode> rows)
{
    KeyRows result;
    for (const KeyedCode &row : rows)
        result.append({QString::fromUtf8(row.code), QString::fromUtf8(row.key)});
    return result;
}

// Applies the general suffix to every cuisine first and then undoes it for the exceptions. "thai"
// stays at "thai_cuisine", while "street_food" goes from "street_food_cuisine" back to
// "street_food".
KeyRows phCuisineRows()
{
    KeyRows rows = phRows(kCuisineCodes, "", "_cuisine");
    // The reference is needed because the rows are edited in place; a copy would leave the
    // suffixed keys in the result.
    for (auto &row : rows) {
        for (const char *own : kCuisineOwnKeys) {
            // An entry of kCuisineOwnKeys takes effect only when the same code is in
            // kCuisineCodes, so a new exception has to be added to both lists. The Latin-1 view
            // avoids building a QString for every comparison and is right as long as these entries
            // stay ASCII.
            if (row.first == QLatin1StringView(own))
                row.second = row.first;
        }
    }
    return rows;
}

// Starts from rows whose key equals the code and then replaces a single key. The code of that row
// keeps its spelling, so values that carry the ü are still found, while the translation is looked
// up under the ASCII key.
KeyRows phGoalRows()
{
    KeyRows rows = phRows(kGoalCodes, "", "");
    // The one goal whose code keeps a Turkish letter that its key does not.
    for (auto &row : rows) {
        // The comparison works on UTF-16 units without normalising, so the ü here must be the same
        // precomposed character as in kGoalCodes. If the two spellings drift apart, the row
        // silently keeps the key with the ü.
        if (row.first == QStringLiteral("postür_duzeltme"))
            row.second = QStringLiteral("postur_duzeltme");
    }
    return rows;
}

// Replaces the key in each row by its text and keeps the codes and their order. The labels are
// fixed at this moment: a table that a caller holds on to does not change when the language does
// and has to be fetched again.
LabelTable phTranslate(const KeyRows &rows)
{
    LabelTable table;
    table.reserve(rows.size());
    for (const auto &row : rows)
        table.append({row.first, core::Lang::txt(row.second)});
    return table;
}

// Gives the display text for a code with two fallbacks: "-" for an empty code, and the code itself
// when the table does not hold it, so an unknown value stays visible instead of turning into a
// blank.
QString phTextIn(const LabelTable &table, const QString &code)
{
    if (code.isEmpty())
        return QStringLiteral("-");
    // The fallback depends on the row being absent, not on the label: a row that is found with an
    // empty label yields that empty label, not the code.
    return PlanHelper::labelIn(table, code).value_or(code);
}

} // namespace

// Single place where a table name is tied to its list and key rule. The label getters below go
// through it as well, so the keys a caller checks here are the ones that get translated. Names are
// compared exactly, including case. A new table needs a branch here and a getter that passes the
// same name.
QList<QPair<QString, QString>> PlanHelper::keysOf(const QString &table)
{
    if (table == u"gender")
        return phRows(kGenderCodes, "", "");
    if (table == u"activity")
        return phKeyed(kActivityRows);
    if (table == u"job")
        return phKeyed(kJobRows);
    if (table == u"preference")
        return phRows(kPreferenceCodes, "", "");
    // Goals and cuisines have their own builders because some of their rows depart from the plain
    // rule; calling phRows directly here would bring back the uncorrected keys.
    if (table == u"goal")
        return phGoalRows();
    if (table == u"diet")
        return phRows(kDietCodes, "", "");
    if (table == u"cuisine")
        return phCuisineRows();
    if (table == u"health")
        return phRows(kHealthCodes, "", "");
    // The prefix keeps allergens out of the shared set of bare keys, so "gluten" is translated as
    // "allergen_gluten".
    if (table == u"allergen")
        return phRows(kAllergenCodes, "allergen_", "");
    if (table == u"vitamin")
        return phRows(kVitaminCodes, "vitamin_", "");
    if (table == u"mineral")
        return phRows(kMineralCodes, "mineral_", "");
    // An unknown name gives an empty list and no error. A misspelt name in a label getter would
    // therefore show up only as an empty table.
    return {};
}

// Like the other label getters, fetches the rows by name and translates them afresh, which is what
// lets the next call follow a change of language.
LabelTable PlanHelper::getGenderLabels()
{
    return phTranslate(keysOf(QStringLiteral("gender")));
}
LabelTable PlanHelper::getActivityLabels()
{
    return phTranslate(keysOf(QStringLiteral("activity")));
}
LabelTable PlanHelper::getJobTypeLabels()
{
    return phTranslate(keysOf(QStringLiteral("job")));
}
LabelTable PlanHelper::getPreferenceLabels()
{
    return phTranslate(keysOf(QStringLiteral("preference")));
}
// Translates over a hundred rows per call. Code that needs many goal labels at once can fetch this
// table once and search it with labelIn.
LabelTable PlanHelper::getGoalLabels()
{
    return phTranslate(keysOf(QStringLiteral("goal")));
}
LabelTable PlanHelper::getDietTypeLabels()
{
    return phTranslate(keysOf(QStringLiteral("diet")));
}
// Gets the corrected keys for the cuisines that have their own, since keysOf has already replaced
// them before translation.
LabelTable PlanHelper::getCuisineLabels()
{
    return phTranslate(keysOf(QStringLiteral("cuisine")));
}
LabelTable PlanHelper::getHealthConditionLabels()
{
    return phTranslate(keysOf(QStringLiteral("health")));
}
LabelTable PlanHelper::getAllergenLabels()
{
    return phTranslate(keysOf(QStringLiteral("allergen")));
}
LabelTable PlanHelper::getVitaminLabels()
{
    return phTranslate(keysOf(QStringLiteral("vitamin")));
}
LabelTable PlanHelper::getMineralLabels()
{
    return phTranslate(keysOf(QStringLiteral("mineral")));
}

// Linear search that returns the first match, which is unambiguous because codes are unique within
// a table. The optional separates "no such row" from a row whose label is empty, and phTextIn
// relies on that difference. An empty code gets no special treatment here; the "-" rule belongs to
// the text getters.
std::optional<QString> PlanHelper::labelIn(const LabelTable &table, const QString &code)
{
    for (const auto &row : table) {
        if (row.first == code)
            return row.second;
    }
    return std::nullopt;
}

QString PlanHelper::getGenderText(const QString &code)
{
    // The test for an empty code comes before the call because the argument would otherwise be
    // evaluated first: the whole table would be built and translated only for phTextIn to return
    // "-". The other text getters follow the same pattern.
    return code.isEmpty() ? QStringLiteral("-") : phTextIn(getGenderLabels(), code);
}
QString PlanHelper::getActivityText(const QString &code)
{
    return code.isEmpty() ? QStringLiteral("-") : phTextIn(getActivityLabels(), code);
}
QString PlanHelper::getJobTypeText(const QString &code)
{
    return code.isEmpty() ? QStringLiteral("-") : phTextIn(getJobTypeLabels(), code);
}
// A goal is searched by its stored spelling, not by its key: "postür_duzeltme" finds its row,
// whereas "postur_duzeltme" does not and is returned unchanged.
QString PlanHelper::getGoalText(const QString &code)
{
    return code.isEmpty() ? QStringLiteral("-") : phTextIn(getGoalLabels(), code);
}
QString PlanHelper::getDietTypeText(const QString &code)
{
    return code.isEmpty() ? QStringLiteral("-") : phTextIn(getDietTypeLabels(), code);
}
QString PlanHelper::getCuisineText(const QString &code)
{
    return code.isEmpty() ? QStringLiteral("-") : phTextIn(getCuisineLabels(), code);
}
// The code is given without the key prefix: "b12" finds a label, while "vitamin_b12" matches no
// row and comes back as it is.
QString PlanHelper::getVitaminText(const std::optional<QString> &code)
{
    // The presence test must come first, since the optional may be dereferenced only when it holds
    // a value. Past this line *code is both present and non-empty.
    if (!code || code->isEmpty())
        return QStringLiteral("-");
    return phTextIn(getVitaminLabels(), *code);
}
QString PlanHelper::getMineralText(const std::optional<QString> &code)
{
    if (!code || code->isEmpty())
        return QStringLiteral("-");
    return phTextIn(getMineralLabels(), *code);
}

namespace {

// "72", "-3,25", "22.5": a sign, at most 15 digits and one decimal separator, the form nearly
// every stored figure has, read without the locale's general parser (a member's years of
// measurements are thousands of figures). Exact: the digits and the power of ten are both
// whole doubles, so their quotient is the correctly rounded value, as the general parser gives.
std::optional<double> phPlainDecimal(QStringView text)
{
    qsizetype i = 0;
    // The sign is remembered apart from the digits, because an integer cannot hold a negative zero
    // and "-0,5" starts with one. Only "-" is handled here; a leading "+" ends in the loop's last
    // branch and is left to the general parser.
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (negative)
        ++i;
    // Collects all digits as one whole number, ignoring where the separator stood. For "-3,25" it
    // grows 3, 32, 325 while decimals reaches 2, and the result is -(325 / 100) = -3.25.
    qint64 digits = 0;
    int count = 0;
    int decimals = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Fifteen digits stay below 10^15, which is under 2^53, so the number converts to
            // double exactly and qint64 cannot overflow. Leading zeros count too; a longer text is
            // not refused for good but handed to the general parser.
            if (++count > 15)
                return std::nullopt;
            digits = digits * 10 + (c - u'0');
            if (separator)
                ++decimals;
        } else if ((c == u'.' || c == u',') && !separator && count > 0) {
            // Reached at most once and only after a digit. A second separator falls through to the
            // rejection below, as does a leading one, so ".5" is not read on this path.
            separator = true;
        } else {
            // Means only "not in the plain form". Exponents, inner blanks and stray letters all
            // end here, and readNumber decides afterwards whether the text is a number.
            return std::nullopt;
        }
    }
    // Turns away texts without a digit, such as "" and "-", and those that end in the separator,
    // such as "5,".
    if (count == 0 || (separator && decimals == 0))
        return std::nullopt;
    // Indexed by the number of decimals. That number never exceeds the digit count, so the limit
    // of 15 above also bounds the index; raising the limit would call for a longer table and would
    // lose the exactness.
    static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // One division of two exact values is rounded just once. Multiplying by 0.1 or 0.01 instead
    // would bring in the error of those inexact factors.
    const double value = double(digits) / kTens[decimals];
    return negative ? -value : value;
}

} // namespace

// Accepts a decimal point and a decimal comma alike, whatever the system locale. A single
// separator is taken as decimal even when three digits follow: "1.234" and "1,234" both give
// 1.234, not 1234.
std::optional<double> PlanHelper::readNumber(const QString &text)
{
    // The condition tests whether the optional holds a value, not the number itself, so a typed
    // "0" is returned here as 0. An empty result is no verdict yet, and the slower steps below
    // take over.
    if (const std::optional<double> plain = phPlainDecimal(QStringView(text).trimmed()))
        return plain;
    QString number = text.trimmed();
    if (number.isEmpty())
        return std::nullopt;
    const bool hasComma = number.contains(u',');
    // Both separators would be a grouped figure ("1.234,5"): which one is decimal is a guess.
    if (hasComma && number.contains(u'.'))
        return std::nullopt;
    // A repeated comma, as in "1,234,567", cannot be a decimal separator, so the text is rejected
    // before the commas are turned into points.
    if (number.count(u',') > 1)
        return std::nullopt;
    // The C locale expects a point as decimal separator. With "2,5e3" the text becomes "2.5e3" and
    // reads as 2500.
    if (hasComma)
        number.replace(u',', u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    // The check for finiteness is needed besides ok because the parser accepts words such as "inf"
    // and "nan" as valid doubles.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Writes with a point in every locale, since QString::number does not use the user's settings. The
// result is suited to storing or exchanging rather than to showing numbers in local style.
QString PlanHelper::decimalText(double value)
{
    // The shortest precision gives just the digits needed to get the same double back, so 2.7 is
    // written as "2.7" without trailing noise digits.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Each test guards a form that ".0" would spoil: "2.7" already has a point, 1e300 is written
    // "1e+300", and infinity would become "inf.0". Only plain whole figures remain, so 25 goes
    // from "25" to "25.0".
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace diyetisyen
