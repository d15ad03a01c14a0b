#!/usr/bin/env bash
# A clerk's first month from an empty data directory: the administrator's first password and
# login, a firm with its address and tax number as they are usually written, the working date
# of January 2017, an employee numbered by the program with an address in district XIII and
# the firm's paying place, a dependant, a scheduled deduction by its code, the new month with
# a look at the second page and back, its storing, and the exits through the exit form and the
# window's close button with a restart that finds everything.
source "$(dirname "$0")/desktop.sh"

password=titok1

start_desktop
start_program

# ------------------------------------------------------------------ first start and login
wait_window "^RENDSZERGAZDA" 60 >/dev/null
shot first-password
type_text "$password"
keys Return
sleep 0.5
wait_window "^RENDSZERGAZDA" >/dev/null
type_text "$password"
keys Return
wait_window "^Bejelentkezés" >/dev/null
shot login
type_text "$password"
keys Return
wait_window_gone "^Bejelentkezés"
wait_window "^Dax2017$" >/dev/null
shot menu

# ------------------------------------------------------------------ the firm
keys alt+i
keys Down Return
firm=$(wait_window "^Cégadatok karbantatása")
keys alt+b
click_box "$firm" ujcazon # "Új cég azonositó"
type_text ABC
keys Return
# The focus is in "Cég neve", then in the postcode box: the finder opens on the first digit and
# takes the others.
type_text "Próba Kft."
keys Tab
type_text 1134
wait_window "^Helységnevek" >/dev/null
shot postcode-finder
escape_finder
keys Tab
type_text Budapest
keys Tab
type_text "Váci"
keys Tab Tab
type_text "10."
click_box "$firm" adoig # "Adószám"
type_text "12345676-2-41"
keys Tab
shot firm
keys alt+o
sleep 1
# The stored firm numbers its employees (page EGYÉB); the program asks whether to change the
# setting.
click_box "$firm" tab:EGYÉB
shot firm-other
click_box "$firm" autoazon 8 # "A dolgozók azonosítóját a program automatikusan adja"
wait_window "^FIGYELEM" >/dev/null
keys shift+Tab space # "Igen"
wait_window_gone "^FIGYELEM"
click_box "$firm" bj_fel 8 # "Bérjegyzék felhőbe": the payslips go to PDF files
keys alt+o
sleep 1
expect_sql "the firm's postcode" "1134" "SELECT irsz FROM ceg WHERE TRIM(cazon) = 'ABC'"
expect_sql "the firm's tax number, digits only" "12345676241" \
    "SELECT adoig FROM ceg WHERE TRIM(cazon) = 'ABC'"
expect_sql "the firm numbers its employees" "1" \
    "SELECT azonmx <> 0 FROM ceg WHERE TRIM(cazon) = 'ABC'"
expect_sql "the paying place as the new firm's table holds it" " 1    " \
    "SELECT kod FROM fizhkod WHERE TRIM(cazon) = 'ABC'"
keys alt+p
wait_window_gone "^Cégadatok karbantatása"

# ------------------------------------------------------------------ the working date
keys alt+i
keys Return
date_form=$(wait_window "^Cégadatok [^k]")
click_box "$date_form" today
keys Home
type_text 20170131
keys Tab Down
shot working-date
keys alt+o
wait_window_gone "^Cégadatok [^k]"
expect_sql "the working month" "201701" "SELECT evho FROM hvez"

# ------------------------------------------------------------------ the employee
keys alt+m
keys Return Return
emp=$(wait_window "^Dolgozók törzsadatai")
keys alt+b
sleep 0.5
type_text "Kovács"
keys Tab
type_text "János"
click_box "$emp" fotorzs.szhely
type_text "Pécs"
click_box "$emp" fotorzs.anev
type_text "Nagy"
keys Tab
type_text "Mária"
click_box "$emp" tstb.cskod
keys 2 Return
click_box "$emp" fotorzs.neme
keys 1 Return
click_box "$emp" fotorzs.belep
keys Home
type_text 20170102
click_box "$emp" fotorzs.berkod1
type_text 11
keys Return
click_box "$emp" fotorzs.besber1
keys ctrl+a
type_text 250000
keys Tab
click_box "$emp" fotorzs.fogjel1
keys t Return # "T Teljes munkaidős munkaviszony"
click_box "$emp" fotorzs.gyhely
type_text 1110
keys Return
click_box "$emp" fotorzs.fh # the firm's " 1 Pénztár"
keys 1 Return
click_box "$emp" fotorzs.alkmin
type_text 20
keys Return
# Below "Neme" the page scrolls: the boxes are reached by the keyboard.
click_box "$emp" fotorzs.neme
keys Escape Tab
type_text 123456788 # "TAJ szám"
keys Tab
type_text 8413461006 # "Adóazonosító": born 1980.03.15
keys Tab
shot employee
keys alt+o
sleep 1.5
# The address, in district XIII.
click_box "$emp" "tab:LAKCIM_/_EGYÉB"
click_box "$emp" c_modos # "Módosit"
click_box "$emp" fotorzs.airsz # "Irányitó szám"
type_text 1134
wait_window "^Helységnevek" >/dev/null
escape_finder
keys Tab
type_text Budapest
keys Tab
type_text "Váci"
keys Tab
type_text "út"
keys Tab
type_text XIII
keys Tab
type_text "10."
keys Tab Tab Tab
type_text 3
keys Tab
type_text 12
keys Tab
shot employee-address
keys alt+o
sleep 1.5
shot employee-stored
expect_sql "the employee is numbered by the program" "ABC000001" \
    "SELECT TRIM(azon) FROM fotorzs WHERE TRIM(dnev) = 'Kovács'"
expect_sql "the employee's paying place as its table holds it" " 1    " \
    "SELECT fh FROM fotorzs WHERE TRIM(dnev) = 'Kovács'"
expect_sql "the employment kind chosen by its letter" "T" \
    "SELECT fogjel1 FROM fotorzs WHERE TRIM(dnev) = 'Kovács'"
expect_sql "the employee's address" "1134|Budapest|XIII|3|12" \
    "SELECT TRIM(airsz) || '|' || TRIM(avaros) || '|' || TRIM(ker) || '|' || TRIM(emelet) || '|' || TRIM(ajto) FROM fotorzs"
keys alt+p
wait_window_gone "^Dolgozók törzsadatai"

# ------------------------------------------------------------------ a dependant
keys alt+m
keys Return Down Return
dep=$(wait_window "^Eltartottak")
keys alt+b
sleep 0.5
click_box "$dep" utnev1 # "Utónevei"
type_text Anna
shot dependant
keys alt+o
sleep 1
expect_sql "the dependant's district, whole" "XIII" \
    "SELECT TRIM(ker) FROM eltart WHERE TRIM(utnev1) = 'Anna'"
keys alt+p
wait_window_gone "^Eltartottak"

# ------------------------------------------------------------------ a scheduled deduction
keys alt+m
keys Return Down Down Down Down Return
ded=$(wait_window "^Levonás adatok")
keys alt+b
sleep 0.5
# The code box is emptied when it gets the focus: "12" is the meal charge, not "01".
click_box "$ded" kodja # "Kódja"
type_text 12
keys Tab
click_box "$ded" levmer # "Havi mértéke"
keys ctrl+a
type_text 5000
keys Tab
shot deduction
keys alt+o
sleep 1
expect_sql "the deduction by the code typed" "12|121|5000" \
    "SELECT TRIM(kod) || '|' || levkod || '|' || levmer FROM levonas"
keys alt+p
wait_window_gone "^Levonás adatok"

# ------------------------------------------------------------------ the new month
keys alt+b
keys Return
entry=$(wait_window "^Adatok rögzitése")
shot entry
keys alt+b # "Belép": the new month
wait_window "^KÖZLEMÉNY" >/dev/null
keys Return
wait_window_gone "^KÖZLEMÉNY"
shot new-month
# A look at the second page and back keeps what page 1 holds.
click_box "$entry" "tab:TÁVOLLÉTEK,_NAP,_ÓRA"
shot second-page
click_box "$entry" tab:ALAPADATOK
shot first-page-again
click_box "$entry" khely # "Költségnem"
keys Return
click_box "$entry" hetiido # "Heti munkaidő"
keys ctrl+a
type_text 40
keys Tab
click_box "$entry" munjark 8 # "Munkaerő-piaci járulékot fizet"
click_box "$entry" kell4 8 # "Pénzbeni egészség biztosítási járulékot fizet"
click_box "$entry" bizt_1 8 # "A dolgozó biztosított"
shot month-filled
keys alt+o
sleep 1.5
expect_sql "the month stored with its wage and paying place" "25000000| 1    " \
    "SELECT besber1 || '|' || fh FROM ber"
# The calculation (▶) of the current row.
click_box "$entry" szamf
# Warnings about the basic data and the dependants come; the calculation goes on after each.
for _ in 1 2 3 4 5; do
    sleep 1.5
    [[ "$(active_title)" =~ ^Adatok ]] && break
    shot calculation-message
    keys Return
done
sleep 0.5
shot calculated
# The current row keeps the light yellow of a calculated month under its selection.
read -r x y w h <<<"$(place_of "$entry" dolgozok:1)"
expect_eq "the calculated current row's colour" "#eeefc9" "$(colour_in "$entry" $((x + w - 20)) $((y + h / 2)))"
expect_sql "the month is calculated" "I" "SELECT SUBSTR(szamfejt, 1, 1) FROM fotorzs"
expect_sql "the net of 250 000 Ft less the meal charge" "161250" "SELECT kifiz FROM ber"
# The payslip to PDF (the cloud button), read as a search reads it.
click_box "$entry" felho
payslip=
for _ in $(seq 20); do
    payslip=$(find "$home/daxweb/berjegy/12345676" -name '*.pdf' 2>/dev/null | head -1)
    [ -n "$payslip" ] && break
    sleep 0.5
done
sleep 0.5
shot payslip-written
if [ -z "$payslip" ]; then
    expect_eq "the payslip's PDF" "written" "missing"
else
    cp "$payslip" "$output/payslip.pdf"
    pdftotext -enc UTF-8 -layout "$payslip" "$output/payslip.txt"
    expect_eq "the payslip's net" "1" "$(grep -c 'Kifizetendö összeg  *161 250' "$output/payslip.txt")"
    expect_eq "the payslip's text has no ligature" "0" "$(grep -c $'\xef\xac\x81' "$output/payslip.txt")"
fi
keys alt+p
wait_window_gone "^Adatok rögzitése"

# ------------------------------------------------------------------ the exits and a restart
keys alt+v
keys Return
wait_window "^Kilépés" >/dev/null
shot exit-form
keys alt+v # "Viszontlátásra"
wait_program_end
start_program
wait_window "^Bejelentkezés" 60 >/dev/null
type_text "$password"
keys Return
wait_window_gone "^Bejelentkezés"
main=$(wait_window "^Dax2017$")
sleep 1
shot restarted
keys alt+b
keys Return
entry=$(wait_window "^Adatok rögzitése")
shot restarted-entry
# The form's window closes through the window manager's close (what its close box does).
keys alt+F4
wait_window_gone "^Adatok rögzitése"
keys alt+v
keys Return
wait_window "^Kilépés" >/dev/null
keys alt+v
wait_program_end
expect_sql "everything is still there" "1|1|1|1" \
    "SELECT (SELECT COUNT(*) FROM ceg) || '|' || (SELECT COUNT(*) FROM fotorzs) || '|' || (SELECT COUNT(*) FROM eltart) || '|' || (SELECT COUNT(*) FROM ber)"

scenario_done
