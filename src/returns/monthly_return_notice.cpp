/*
 * Presents a static list of strings as a read-only grid with one column in a dialog. layout()
 * declares the grid, grid_rows() takes its height from the list and grid_value() fetches the text
 * by index, so a change to the list needs no other change in these methods.
 */
#include "returns/monthly_return_notice.h"

namespace dax::returns {

// The list is built on the first call and shared by all instances, so the returned reference stays
// valid while the program runs. The first two literals have no comma between them and join into
// one entry, which is why the count is seventeen.
const std::vector<std::string>& MonthlyReturnNotice::lines() {
    static const std::vector<std::string> k_lines = {
        "1608-as bevallás zavartalan elkészítése érdekében három teendőre külön is felhívjuk a "
        "figyelmüket:",
        "1. A Beállítások/Új cég felvitele, módosítása pont Általános lapján, a Vállalkozás",
        "   jellemzői részben a pirossal jelölt három mezőt ki kell tölteni minden olyan cégnél,",
        "   amely szakképzési hozzájárulást fizet és azt a havi bevallásban vallja be.",
        "   Nem kell kitölteni az EVA-s cégeknél, az egyéni vállalkozóknál és a hasonló adózóknál.",
        "2. A havi bevallás az eltartottak adatait is tartalmazza, nem csak a kedvezmény tényét:",
        "   minden gyermeket, akire a dolgozó családi kedvezményt érvényesít, rögzíteni kell a",
        "   Munkaügy/Dolgozó beléptetése/Eltartottak rögzítése pontban, és a már rögzített",
        "   eltartottaknál is jelölni kell a 2016-ban bevezetett jogosultsági jogcímet.",
        "   A részletek az aktuális16.pdf dokumentumban olvashatók.",
        "3. A 2016. januári bevallás első, \"M\" lapján jelölni kell, hogy a dolgozó a 2015. évi",
        "   személyi jövedelemadó-bevallási kötelezettségét milyen módon teljesíti. Ezt a 2015-ös",
        "   programban, az éves halmozott adatok módosításánál (\"1-4 sorok\" fül) lehet megtenni.",
        "   Az adatok csak akkor kerülnek át, ha az előző és a tárgyévi adatkönyvtár (dax15w és",
        "   dax16w) ugyanannak a meghajtónak a gyökerében van; ellenkező esetben, vagy ha 2015-ben",
        "   nem a DaxBér programot használták, a jelölést a NAV ÁNYK programjában kell elvégezni.",
        "Kérjük, a fentieket a bevallás elkészítése előtt végezzék el.",
    };
    return k_lines;
}

forms::Form MonthlyReturnNotice::layout() const {
    // The lines unwrapped and whole, as the notice was laid out.
    forms::GridColumn line;
    // The grid name "sorok" must agree with the two methods below. The column name is not checked
    // there, as there is just one column.
    line.name = "sor";
    line.width = 100;
    forms::Page p;
    p.add(forms::Grid{"sorok", {line}}.shown_whole());
    return forms::Form(k_form, "Fontos! ")
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_exit")})
        .as_dialog();
}

int MonthlyReturnNotice::grid_rows(const std::string& grid) const {
    return grid == "sorok" ? static_cast<int>(lines().size()) : 0;
}

forms::Value MonthlyReturnNotice::grid_value(const std::string& grid, int row,
                                             const std::string&) const {
    // Row 16 is the last valid index; 17, a negative row or another grid name yields an empty text
    // instead of reading past the list.
    if (grid != "sorok" || row < 0 || row >= grid_rows(grid)) return std::string();
    return lines()[row];
}

} // namespace dax::returns
