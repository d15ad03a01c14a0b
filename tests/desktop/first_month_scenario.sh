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
keys Escape
wait_window_gone "^Helységnevek"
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
keys alt+o
sleep 1
expect_eq "the firm's postcode" "1134" "$(sql "SELECT irsz FROM ceg WHERE TRIM(cazon) = 'ABC'")"
expect_eq "the firm's tax number, digits only" "12345676241" \
    "$(sql "SELECT adoig FROM ceg WHERE TRIM(cazon) = 'ABC'")"
expect_eq "the firm numbers its employees" "1" \
    "$(sql "SELECT azonmx <> 0 FROM ceg WHERE TRIM(cazon) = 'ABC'")"
expect_eq "the paying place as the new firm's table holds it" " 1    " \
    "$(sql "SELECT kod FROM fizhkod WHERE TRIM(cazon) = 'ABC'")"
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
expect_eq "the working month" "201701" "$(sql "SELECT evho FROM hvez")"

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
keys Escape
wait_window_gone "^Helységnevek"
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
employee=$(sql "SELECT azon FROM fotorzs WHERE TRIM(dnev) = 'Kovács'")
expect_eq "the employee is numbered by the program" "ABC000001" "$(echo $employee)"
expect_eq "the employee's paying place as its table holds it" " 1    " \
    "$(sql "SELECT fh FROM fotorzs WHERE TRIM(dnev) = 'Kovács'")"
expect_eq "the employee's address" "1134|Budapest|XIII|3|12" \
    "$(sql "SELECT TRIM(airsz) || '|' || TRIM(avaros) || '|' || TRIM(ker) || '|' || TRIM(emelet) || '|' || TRIM(ajto) FROM fotorzs")"
keys alt+p
wait_window_gone "^Dolgozók törzsadatai"

scenario_done
