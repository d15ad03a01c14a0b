#include "accounting/tax_transfer_rows.h"

namespace dax::accounting {

// The collection accounts of the tax authority for 2017, by tax kind; the private pension
// funds' dues go to the authority too, each fund to the account of its own tax kind.
const std::array<TransferRow, 36> k_transfer_rows = {{
    {"000001", "NAV SZJA beszedési számla            (adónem:103)", "10032000-06056353"},
    {"000013", "NAV Egészségügyi hozzájárulás        (adónem:152)", "10032000-06056212"},
    {"000014", "NAV Egészségügyi hozzájárulás        (adónem:152)", "10032000-06056212"},
    {"000020", "NAV egb.és munkaerő-piaci járulék    (adónem:188)", "10032000-06057749"},
    {"000035", "NAV MSZ SZJA adó adóelőleg           (adónem:290)", "10032000-06055950"},
    {"000049", "NAV Szociális hozzájárulási adó      (adónem:258)", "10032000-06055912"},
    {"000058", "NAV MSZ Nyugdijbiztositási alap      (adónem:291)", "10032000-06055974"},
    {"000059", "NAV Korkedv.biztositási járulék      (adónem:187)", "10032000-06056432"},
    {"000060", "NAV Nyugdíjbizt.alap                 (adónem:125)", "10032000-06056236"},
    {"000067", "NAV Egbizt.alap                      (adónem:124)", "10032000-06056229"},
    {"000068", "NAV MSZ Egészségügyi hozzájárulás    (adónem:294)", "10032000-06055998"},
    {"000084", "NAV MSZ Egbizt.és munkaerő-piaci     (adónem:293)", "10032000-06055981"},
    {"000085", "NAV EKHO EGT államban bizt.levont    (adónem:197)", "10032000-06056425"},
    {"000086", "NAV EKHO Kifizetőt terhelő           (adónem:190)", "10032000-06056360"},
    {"000087", "NAV EKHO Nydijas vagy jármax túll.   (adónem:193)", "10032000-06056391"},
    {"000088", "NAV EKHO magánsz. levont 15%         (adónem:191)", "10032000-06056377"},
    {"000091", "NAV E.foglalk.NEM mp tag közteher    (adónem:239)", "10032000-06057763"},
    {"000100", "NAV Szakképzési hozzájárulás         (adónem:182)", "10032000-06056061"},
    {"000261", "NAV AEGON Önkéntes és Mp. tagdij     (adónem:261)", "10032000-06056504"},
    {"000262", "NAV Allianz Rizivivu  Mp. tagdij     (adónem:262)", "10032000-06056511"},
    {"000263", "NAV Aranykor Mp. tagdij              (adónem:263)", "10032000-06056528"},
    {"000265", "NAV Budapest Mp. tagdij              (adónem:265)", "10032000-06056542"},
    {"000266", "NAV AXA Önkéntes és Mp. tagdij       (adónem:266)", "10032000-06056559"},
    {"000267", "NAV DIMENZIÓ Mp. tagdij              (adónem:267)", "10032000-06056566"},
    {"000268", "NAV Életút Mp. tagdij                (adónem:268)", "10032000-06056573"},
    {"000269", "NAV Erste Bank Önk. és Mp. tagdij    (adónem:269)", "10032000-06056580"},
    {"000270", "NAV Évgyűrűk Mp. tagdij              (adónem:270)", "10032000-06056597"},
    {"000271", "NAV Honvéd Önkéntes és Mp. tagdij    (adónem:271)", "10032000-06056607"},
    {"000272", "NAV ING Mp. tagdij                   (adónem:272)", "10032000-06056617"},
    {"000273", "NAV MKB Mp. tagdij                   (adónem:273)", "10032000-06056621"},
    {"000274", "NAV OTP Mp. tagdij                   (adónem:274)", "10032000-06056638"},
    {"000275", "NAV Postás Mp. tagdij                (adónem:275)", "10032000-06056645"},
    {"000277", "NAV Quaestor Mp. tagdij              (adónem:277)", "10032000-06056669"},
    {"000278", "NAV Vasutas Önkéntes és Mp. tagdij   (adónem:278)", "10032000-06056676"},
    {"000279", "NAV VIT Mp. tagdij                   (adónem:279)", "10032000-06056683"},
    {"000282", "NAV Generali Önkéntes és Mp. tagdij  (adónem:282)", "10032000-06056724"},
}};

} // namespace dax::accounting
