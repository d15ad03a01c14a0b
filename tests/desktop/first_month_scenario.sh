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
click_in "$firm" 249 112 # "Új cég azonositó"
type_text ABC
keys Return
# The focus is in the postcode box: the finder opens on the first digit and takes the others.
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
click_in "$firm" 436 112 # "Cég neve"
type_text "Próba Kft."
click_in "$firm" 280 560 # "Adószám"
type_text "12345676-2-41"
keys Tab
shot firm
keys alt+o
sleep 1
# The stored firm numbers its employees (page EGYÉB); the program asks whether to change the
# setting.
click_in "$firm" 528 4 # the tab "EGYÉB"
shot firm-other
click_in "$firm" 28 83 # "A dolgozók azonosítóját a program automatikusan adja"
wait_window "^FIGYELEM" >/dev/null
keys shift+Tab space # "Igen"
wait_window_gone "^FIGYELEM"
click_in "$firm" 209 369 # "Bérjegyzék felhőbe": the payslips go to PDF files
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
click_in "$date_form" 245 51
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
click_in "$emp" 279 440 # "Születési hely"
type_text "Pécs"
click_in "$emp" 319 496 # "Anyja neve."
type_text "Nagy"
keys Tab
type_text "Mária"
click_in "$emp" 331 580 # "Családi állapot"
keys 2 Return
click_in "$emp" 331 608 # "Neme"
keys 1 Return
click_in "$emp" 827 264 # "Belépés dátum"
keys Home
type_text 20170102
click_in "$emp" 920 292 # "Bérezési forma"
type_text 11
keys Return
click_in "$emp" 827 320 # "Munkaszerződés szerinti bér"
keys ctrl+a
type_text 250000
keys Tab
click_in "$emp" 920 376 # "Foglalkoztatás jellege"
keys 1 Return
click_in "$emp" 920 460 # "Gyűjtőhely azonosító"
type_text 1110
keys Return
click_in "$emp" 920 488 # "Fizetési hely kódja": the firm's " 1 Pénztár"
keys 1 Return
click_in "$emp" 920 516 # "Alkalmazás minősége"
type_text 20
keys Return
# Below "Neme" the page scrolls: the boxes are reached by the keyboard.
click_in "$emp" 331 608 # "Neme"
keys Escape Tab
type_text 123456788 # "TAJ szám"
keys Tab
type_text 8413461006 # "Adóazonosító": born 1980.03.15
keys Tab
shot employee
keys alt+o
sleep 1.5
# The address, in district XIII.
click_in "$emp" 125 32 # the tab "LAKCIM / EGYÉB"
click_in "$emp" 135 672 # "Módosit"
click_in "$emp" 227 84 # "Irányitó szám"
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
click_in "$dep" 347 142 # "Utónevei"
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
click_in "$ded" 203 190 # "Kódja"
type_text 12
keys Tab
click_in "$ded" 243 274 # "Havi mértéke"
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
click_in "$entry" 196 32 # the tab "TÁVOLLÉTEK, NAP, ÓRA"
shot second-page
click_in "$entry" 62 32 # the tab "ALAPADATOK"
shot first-page-again
click_in "$entry" 388 366 # "Költségnem"
keys Return
click_in "$entry" 260 562 # "Heti munkaidő"
keys ctrl+a
type_text 40
keys Tab
click_in "$entry" 787 335 # "Munkaerő-piaci járulékot fizet"
click_in "$entry" 568 413 # "Pénzbeni egészség biztosítási járulékot fizet"
click_in "$entry" 931 460 # the insurance
keys Home Return
shot month-filled
keys alt+o
sleep 1.5
expect_sql "the month stored with its wage and paying place" "25000000| 1    " \
    "SELECT besber1 || '|' || fh FROM ber"
# The calculation (▶) of the current row.
click_in "$entry" 367 672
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
expect_eq "the calculated current row's colour" "#eeefc9" "$(colour_in "$entry" 600 81)"
expect_sql "the month is calculated" "I" "SELECT SUBSTR(szamfejt, 1, 1) FROM fotorzs"
expect_sql "the net of 250 000 Ft less the meal charge" "161250" "SELECT kifiz FROM ber"
# The payslip to PDF (the cloud button), read as a search reads it.
click_in "$entry" 573 672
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
# The form's window closes through the window manager's close (what its close box does; the
# box itself lies above the screen's edge here).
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
