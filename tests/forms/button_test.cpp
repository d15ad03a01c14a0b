#include <gtest/gtest.h>

#include "forms/form.h"

using dax::forms::Button;
using dax::forms::with_hot_key;

TEST(Button, ClassLibraryCaptionsHotKeysPicturesAndTooltips) {
    struct Case {
        const char* cls;
        const char* caption;
        const char* picture;
        const char* tooltip;
    } cases[] = {
        {"c_exit", "Kilé&p", "kilep.bmp", ""},
        {"c_info", "&Inform.", "inform.bmp", ""},
        {"c_megs", "Mé&gsem", "megsem.bmp", ""},
        {"c_ok", "&Ok", "rendben.bmp", ""},
        {"c_keres", "Kere&s", "keres.bmp", ""},
        {"exbe", "Ex&celbe", "ex.bmp", ""},
        {"c_torol", "&Töröl", "torol1.bmp", ""},
        {"c_sum", "Össz&es", "osszes.bmp", ""},
        {"c_belep", "&Belép", "belep1.bmp", ""},
        {"c_modos", "&Módosit", "modosit.bmp", ""},
        {"c_exp", "Exp&ort", "import.bmp", ""},
        {"c_previ", "Previe&w", "preview.bmp", ""},
        {"c_print", "&Printer", "print.bmp", ""},
        {"b_torol", "", "torol.bmp", "Törlés"},
        {"b_belep", "", "belep.bmp", "Új adatok felvétele"},
        {"b_modos", "", "modos.bmp", "Módositás"},
        {"a_top", "", "uptop.bmp", "Legelső"},
        {"a_plus", "", "right.bmp", "Következő"},
        {"a_min", "", "left.bmp", "Előző"},
        {"a_bott", "", "dnbottom.bmp", "Legutolsó"},
        {"c_elozo", "E&lőző", "elozo.bmp", ""},
        {"c_elso", "&Első", "elso.bmp", ""},
        {"c_kovetk", "&Követk.", "kovetk.bmp", ""},
        {"c_utolso", "&Utolsó", "utolso.bmp", ""},
        {"c_ment", "&Mentés", "save.bmp", ""},
    };
    for (const auto& c : cases) {
        const Button b = Button::of(c.cls);
        EXPECT_EQ(b.name, c.cls);
        EXPECT_EQ(b.caption, c.caption) << c.cls;
        EXPECT_EQ(b.picture, c.picture) << c.cls;
        EXPECT_EQ(b.tooltip, c.tooltip) << c.cls;
    }
    EXPECT_EQ(Button::of("c_ok", "ok2").name, "ok2");
    EXPECT_THROW(Button::of("c_nincs"), std::invalid_argument);
}

TEST(Button, HotKeyPrefersTheSameCaseThenAnyCase) {
    EXPECT_EQ(with_hot_key("Exit", 'x'), "E&xit");
    EXPECT_EQ(with_hot_key("Összes", 'e'), "Össz&es");
    EXPECT_EQ(with_hot_key("Kilép", 'K'), "&Kilép");
    EXPECT_EQ(with_hot_key("Kilép", 'k'), "&Kilép"); // no lower-case k: any case
    EXPECT_EQ(with_hot_key("Előző", 'E'), "&Előző");
    EXPECT_EQ(with_hot_key("Ok", 'z'), "Ok");
}
