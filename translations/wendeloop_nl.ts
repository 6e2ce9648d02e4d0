<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl_NL" sourcelanguage="nl_NL">
<context>
    <name>Wendeloop</name>
    <message id="help">
        <source>* * * * *   WENDELOOP   * * * * *

In dit spel wordt een oranje poppetje bestuurd met de pijltoetsen. Het doel van het spel is om alle sterretjes te 
pakken en dan weer terug te keren bij het startpunt linksboven.

Er zijn twintig niveaus; het starten van een niveau gebeurt door te klikken op het niveau. Van elk niveau wordt de 
beste score bijgehouden.

Als na verloop van tijd het poppetje terug is bij het startpunt linksboven, zal een groen poppetje verschijnen dat 
precies hetzelfde doet als wat het oranje poppetje eerst heeft gedaan. 

Steeds gaat het om de samenwerking tussen beide poppetjes: het oranje poppetje dat 
bestuurd wordt door de pijltoetsen en het groene poppetje dat een kopie van een vorig leven van het oranje 
poppetje is. Op deze manier reis je in de tijd.

Verder doen er in het spel mee:

* blokjes die verschoven kunnen worden

* antiblokjes die door blokjes geëlimineerd kunnen worden

* deuren die alleen geopend worden als een van de poppetjes op een knop staat.



                   Wendeloop: een spel over samenwerken met je eigen verleden.</source>
        <extracomment>The help text over the board and in the help window, 793 pixels wide at 16 pixels and at most 29 lines high. The Dutch text is wrapped by hand, as it always was; a translation may leave its paragraphs to the box to wrap.</extracomment>
        <translation>* * * * *   WENDELOOP   * * * * *

In dit spel wordt een oranje poppetje bestuurd met de pijltoetsen. Het doel van het spel is om alle sterretjes te 
pakken en dan weer terug te keren bij het startpunt linksboven.

Er zijn twintig niveaus; het starten van een niveau gebeurt door te klikken op het niveau. Van elk niveau wordt de 
beste score bijgehouden.

Als na verloop van tijd het poppetje terug is bij het startpunt linksboven, zal een groen poppetje verschijnen dat 
precies hetzelfde doet als wat het oranje poppetje eerst heeft gedaan. 

Steeds gaat het om de samenwerking tussen beide poppetjes: het oranje poppetje dat 
bestuurd wordt door de pijltoetsen en het groene poppetje dat een kopie van een vorig leven van het oranje 
poppetje is. Op deze manier reis je in de tijd.

Verder doen er in het spel mee:

* blokjes die verschoven kunnen worden

* antiblokjes die door blokjes geëlimineerd kunnen worden

* deuren die alleen geopend worden als een van de poppetjes op een knop staat.



                   Wendeloop: een spel over samenwerken met je eigen verleden.</translation>
    </message>
    <message id="help_window_title">
        <source>Wendeloop — Uitleg</source>
        <extracomment>Title of the help window.</extracomment>
        <translation>Wendeloop — Uitleg</translation>
    </message>
    <message id="menu_help">
        <source>Uitleg</source>
        <extracomment>Context menu: shows the help window.</extracomment>
        <translation>Uitleg</translation>
    </message>
    <message id="menu_watch_par">
        <source>Bekijk de par-oplossing van dit niveau</source>
        <extracomment>Context menu: plays the level's par solution.</extracomment>
        <translation>Bekijk de par-oplossing van dit niveau</translation>
    </message>
    <message id="menu_about">
        <source>Over Wendeloop</source>
        <extracomment>Context menu: shows the About box.</extracomment>
        <translation>Over Wendeloop</translation>
    </message>
    <message id="about_title">
        <source>Over Wendeloop</source>
        <extracomment>Title of the About box.</extracomment>
        <translation>Over Wendeloop</translation>
    </message>
    <message id="about_text">
        <source>Wendeloop %1

Een puzzelspel over samenwerken met je eigen verleden: het groene poppetje doet precies na wat het oranje poppetje in zijn eerste leven deed.

De beste score van elk niveau staat in het bestand "score" in de map van het spel.</source>
        <extracomment>The About box. %1 is the version.</extracomment>
        <translation>Wendeloop %1

Een puzzelspel over samenwerken met je eigen verleden: het groene poppetje doet precies na wat het oranje poppetje in zijn eerste leven deed.

De beste score van elk niveau staat in het bestand "score" in de map van het spel.</translation>
    </message>
    <message id="level_tip_beats_par">
        <source>Niveau %1: par is %2 zetten; je record van %3 is beter dan par</source>
        <extracomment>Tooltip of a level list line whose best beats par. %1 level, %2 par, %3 best (key presses).</extracomment>
        <translation>Niveau %1: par is %2 zetten; je record van %3 is beter dan par</translation>
    </message>
    <message id="level_tip_matches_par">
        <source>Niveau %1: par is %2 zetten; je record van %3 is gelijk aan par</source>
        <extracomment>Tooltip of a level list line whose best equals par. %1 level, %2 par, %3 best.</extracomment>
        <translation>Niveau %1: par is %2 zetten; je record van %3 is gelijk aan par</translation>
    </message>
    <message id="level_tip_misses_par">
        <source>Niveau %1: par is %2 zetten; je record van %3 is nog niet beter dan par</source>
        <extracomment>Tooltip of a level list line whose best is above par. %1 level, %2 par, %3 best.</extracomment>
        <translation>Niveau %1: par is %2 zetten; je record van %3 is nog niet beter dan par</translation>
    </message>
    <message id="move_counter_tip">
        <source>Het aantal toetsaanslagen in dit niveau; elke toetsaanslag telt, ook tegen een muur</source>
        <extracomment>Tooltip of the move counter.</extracomment>
        <translation>Het aantal toetsaanslagen in dit niveau; elke toetsaanslag telt, ook tegen een muur</translation>
    </message>
    <message id="solved_new_best">
        <source>Opgelost in %1 zetten — een nieuw record!</source>
        <extracomment>Strip under the board: the level is solved and the score is a new best, saved. %1 key presses.</extracomment>
        <translation>Opgelost in %1 zetten — een nieuw record!</translation>
    </message>
    <message id="solved">
        <source>Opgelost in %1 zetten, je record is %2</source>
        <extracomment>Strip under the board: the level is solved, no new best. %1 key presses, %2 the best score.</extracomment>
        <translation>Opgelost in %1 zetten, je record is %2</translation>
    </message>
    <message id="failed_door_on_orange">
        <source>De deur ging dicht op het oranje poppetje</source>
        <extracomment>Strip under the board: the level failed.</extracomment>
        <translation>De deur ging dicht op het oranje poppetje</translation>
    </message>
    <message id="failed_door_on_green">
        <source>De deur ging dicht op het groene poppetje</source>
        <extracomment>Strip under the board: the level failed.</extracomment>
        <translation>De deur ging dicht op het groene poppetje</translation>
    </message>
    <message id="failed_door_on_block">
        <source>De deur ging dicht op een blokje</source>
        <extracomment>Strip under the board: the level failed.</extracomment>
        <translation>De deur ging dicht op een blokje</translation>
    </message>
    <message id="failed_door_already_shut">
        <source>De deur was al dicht toen een poppetje van een knop stapte</source>
        <extracomment>Strip under the board: a figure stepped off a button while the door was already shut, which fails the level.</extracomment>
        <translation>De deur was al dicht toen een poppetje van een knop stapte</translation>
    </message>
    <message id="failed_green_push">
        <source>Het groene poppetje kon zijn duw niet doen</source>
        <extracomment>Strip under the board: the level failed.</extracomment>
        <translation>Het groene poppetje kon zijn duw niet doen</translation>
    </message>
    <message id="no_way_left">
        <source>Winnen kan niet meer — klik op het niveau om opnieuw te beginnen</source>
        <extracomment>Strip under the board: the level can no longer be solved; clicking its line in the list starts it again.</extracomment>
        <translation>Winnen kan niet meer — klik op het niveau om opnieuw te beginnen</translation>
    </message>
    <message id="watch_stopped">
        <source>Kijken gestopt</source>
        <extracomment>Strip under the board: the player stopped watching a script, or the script ended before the level did.</extracomment>
        <translation>Kijken gestopt</translation>
    </message>
    <message id="export_scores">
        <source>Scores bewaren</source>
        <extracomment>Button of the web page: downloads the best scores as the file "score".</extracomment>
        <translation>Scores bewaren</translation>
    </message>
    <message id="import_scores">
        <source>Scores inlezen</source>
        <extracomment>Button of the web page: reads the best scores from a chosen "score" file.</extracomment>
        <translation>Scores inlezen</translation>
    </message>
    <message id="program_description">
        <source>Wendeloop, een puzzelspel over samenwerken met je eigen verleden.</source>
        <extracomment>First line of the output of wendeloop --help.</extracomment>
        <translation>Wendeloop, een puzzelspel over samenwerken met je eigen verleden.</translation>
    </message>
    <message id="option_replay">
        <source>Speel het script BESTAND af in het venster, in een tempo dat je kunt volgen, en kijk mee; het scorebestand blijft zoals het is.</source>
        <extracomment>wendeloop --help: the --replay option. BESTAND/FILE is option_replay_value.</extracomment>
        <translation>Speel het script BESTAND af in het venster, in een tempo dat je kunt volgen, en kijk mee; het scorebestand blijft zoals het is.</translation>
    </message>
    <message id="option_replay_value">
        <source>BESTAND</source>
        <extracomment>wendeloop --help: the name of the --replay option's value, in capitals.</extracomment>
        <translation>BESTAND</translation>
    </message>
    <message id="status_first_life">
        <source>Niveau %1 · eerste leven · %2 · par %3</source>
        <extracomment>Strip while a level is played in its first life. %1 level, %2 the presses (presses_one or presses_many), %3 par.</extracomment>
        <translation>Niveau %1 · eerste leven · %2 · par %3</translation>
    </message>
    <message id="status_second_life">
        <source>Niveau %1 · tweede leven · %2 · par %3</source>
        <extracomment>Strip while a level is played in its second life. %1 level, %2 the presses, %3 par.</extracomment>
        <translation>Niveau %1 · tweede leven · %2 · par %3</translation>
    </message>
    <message id="presses_one">
        <source>1 zet</source>
        <extracomment>One key press, in the strip's status.</extracomment>
        <translation>1 zet</translation>
    </message>
    <message id="presses_many">
        <source>%1 zetten</source>
        <extracomment>A number of key presses other than one, in the strip's status.</extracomment>
        <translation>%1 zetten</translation>
    </message>
    <message id="first_life_over">
        <source>Eerste leven voorbij — nu doet het groene poppetje het na</source>
        <extracomment>Strip when the first life ended and the second begins.</extracomment>
        <translation>Eerste leven voorbij — nu doet het groene poppetje het na</translation>
    </message>
    <message id="first_life_over_at_once">
        <source>Je eerste leven was meteen voorbij: het oranje poppetje stond weer op het startvak</source>
        <extracomment>Strip when the first life ended with the level's first counted press.</extracomment>
        <translation>Je eerste leven was meteen voorbij: het oranje poppetje stond weer op het startvak</translation>
    </message>
    <message id="next_level">
        <source>%1 — klik nu op niveau %2</source>
        <extracomment>Strip after a solved level. %1 the words of the solve, %2 the next level.</extracomment>
        <translation>%1 — klik nu op niveau %2</translation>
    </message>
    <message id="solved_practice">
        <source>Opgelost in %1 zetten met terugspoelen — een oefenronde telt niet mee</source>
        <extracomment>Strip: a level solved after a rewind or a hint. %1 key presses.</extracomment>
        <translation>Opgelost in %1 zetten met terugspoelen — een oefenronde telt niet mee</translation>
    </message>
    <message id="watch_title_par">
        <source>Niveau %1 — par-oplossing, %2</source>
        <extracomment>Strip while a par solution is watched. %1 level, %2 its presses.</extracomment>
        <translation>Niveau %1 — par-oplossing, %2</translation>
    </message>
    <message id="watch_title_replay">
        <source>Niveau %1 — herhaling, %2</source>
        <extracomment>Strip while a script is watched. %1 level, %2 its presses.</extracomment>
        <translation>Niveau %1 — herhaling, %2</translation>
    </message>
    <message id="watch_end_par">
        <source>Par-oplossing: %1</source>
        <extracomment>Strip: a watched par solution solved its level. %1 its presses.</extracomment>
        <translation>Par-oplossing: %1</translation>
    </message>
    <message id="watch_end_replay">
        <source>Herhaling: opgelost in %1</source>
        <extracomment>Strip: a watched script solved its level. %1 its presses.</extracomment>
        <translation>Herhaling: opgelost in %1</translation>
    </message>
    <message id="menu_watch_level">
        <source>Bekijk de par-oplossing van niveau %1 (%2)</source>
        <extracomment>Context menu of a level line. %1 level, %2 its par in presses.</extracomment>
        <translation>Bekijk de par-oplossing van niveau %1 (%2)</translation>
    </message>
    <message id="menu_watch_ends_level">
        <source>%1 — stopt het niveau dat je speelt</source>
        <extracomment>Context menu while a level is played. %1 the menu_watch_level words.</extracomment>
        <translation>%1 — stopt het niveau dat je speelt</translation>
    </message>
    <message id="level_tip_unsolved">
        <source>Nog niet opgelost · par %2</source>
        <extracomment>A level line's tooltip while the level has no score yet. %1 level (not shown), %2 par.</extracomment>
        <translation>Nog niet opgelost · par %2</translation>
    </message>
    <message id="progress">
        <source>%1 van %2 opgelost · %3 op par of beter</source>
        <extracomment>Summary of the player's progress. %1 levels solved, %2 levels, %3 levels at par or better.</extracomment>
        <translation>%1 van %2 opgelost · %3 op par of beter</translation>
    </message>
    <message id="board_name">
        <source>Speelveld</source>
        <extracomment>Accessible name of the board before a level is played.</extracomment>
        <translation>Speelveld</translation>
    </message>
    <message id="board_name_first_life">
        <source>Niveau %1, eerste leven</source>
        <extracomment>Accessible name of the board in a level's first life. %1 level.</extracomment>
        <translation>Niveau %1, eerste leven</translation>
    </message>
    <message id="board_name_second_life">
        <source>Niveau %1, tweede leven</source>
        <extracomment>Accessible name of the board in a level's second life. %1 level.</extracomment>
        <translation>Niveau %1, tweede leven</translation>
    </message>
    <message id="list_name">
        <source>Niveaus</source>
        <extracomment>Accessible name of the level list.</extracomment>
        <translation>Niveaus</translation>
    </message>
    <message id="counter_name">
        <source>Toetsaanslagen</source>
        <extracomment>Accessible name and label of the key press counter.</extracomment>
        <translation>Toetsaanslagen</translation>
    </message>
    <message id="button_rewind">
        <source>Terug</source>
        <extracomment>Button: takes back the last counted key press.</extracomment>
        <translation>Terug</translation>
    </message>
    <message id="rewind_tip">
        <source>Neemt je laatste zet terug; dan wordt het een oefenronde zonder record</source>
        <extracomment>Tooltip of the rewind button.</extracomment>
        <translation>Neemt je laatste zet terug; dan wordt het een oefenronde zonder record</translation>
    </message>
    <message id="button_slower">
        <source>Langzamer</source>
        <extracomment>Button while watching: plays slower.</extracomment>
        <translation>Langzamer</translation>
    </message>
    <message id="button_faster">
        <source>Sneller</source>
        <extracomment>Button while watching: plays faster.</extracomment>
        <translation>Sneller</translation>
    </message>
    <message id="button_watch">
        <source>Bekijk par</source>
        <extracomment>Button of the web page: watches the selected level's par solution.</extracomment>
        <translation>Bekijk par</translation>
    </message>
    <message id="button_close">
        <source>Sluiten</source>
        <extracomment>Button: closes the help window.</extracomment>
        <translation>Sluiten</translation>
    </message>
    <message id="watch_stop_hint">
        <source>Een toets of een klik stopt het kijken</source>
        <extracomment>Beside the speed buttons while watching.</extracomment>
        <translation>Een toets of een klik stopt het kijken</translation>
    </message>
    <message id="watch_speed_full">
        <source>volle snelheid</source>
        <extracomment>Speed control while watching: the script plays in the game's own time, the presses between two ticks at once</extracomment>
        <translation>volle snelheid</translation>
    </message>
    <message id="option_full_speed">
        <source>Speel het script van --replay op volle snelheid af, in de tijd van het spel: de zetten tussen twee tikken komen tegelijk.</source>
        <extracomment>--help: the --full-speed option</extracomment>
        <translation>Speel het script van --replay op volle snelheid af, in de tijd van het spel: de zetten tussen twee tikken komen tegelijk.</translation>
    </message>
    <message id="qt_usage">
        <source>Gebruik: %1</source>
        <extracomment>--help, Qt's words: the first line; %1 the program and its options</extracomment>
        <translation>Gebruik: %1</translation>
    </message>
    <message id="qt_options_placeholder">
        <source>[opties]</source>
        <extracomment>--help, Qt's words: stands for the options in the usage line</extracomment>
        <translation>[opties]</translation>
    </message>
    <message id="qt_options">
        <source>Opties:</source>
        <extracomment>--help, Qt's words: the heading of the options</extracomment>
        <translation>Opties:</translation>
    </message>
    <message id="qt_arguments">
        <source>Argumenten:</source>
        <extracomment>--help, Qt's words: the heading of the arguments</extracomment>
        <translation>Argumenten:</translation>
    </message>
    <message id="qt_help_option">
        <source>Toont deze uitleg over de opties.</source>
        <extracomment>--help, Qt's words: the --help option. The English is Qt's own, byte for byte</extracomment>
        <translation>Toont deze uitleg over de opties.</translation>
    </message>
    <message id="qt_help_all_option">
        <source>Toont de uitleg, met ook de opties van Qt zelf.</source>
        <extracomment>--help, Qt's words: the --help-all option. The English is Qt's own, byte for byte</extracomment>
        <translation>Toont de uitleg, met ook de opties van Qt zelf.</translation>
    </message>
    <message id="qt_version_option">
        <source>Toont het versienummer.</source>
        <extracomment>--help, Qt's words: the --version option. The English is Qt's own, byte for byte</extracomment>
        <translation>Toont het versienummer.</translation>
    </message>
    <message id="qt_unknown_option">
        <source>Onbekende optie '%1'.</source>
        <extracomment>Command line error, Qt's words; %1 the option. The English is Qt's own, byte for byte</extracomment>
        <translation>Onbekende optie '%1'.</translation>
    </message>
    <message id="qt_unknown_options">
        <source>Onbekende opties: %1.</source>
        <extracomment>Command line error, Qt's words; %1 the options. The English is Qt's own, byte for byte</extracomment>
        <translation>Onbekende opties: %1.</translation>
    </message>
    <message id="qt_missing_value">
        <source>Er ontbreekt een waarde na '%1'.</source>
        <extracomment>Command line error, Qt's words; %1 the option. The English is Qt's own, byte for byte</extracomment>
        <translation>Er ontbreekt een waarde na '%1'.</translation>
    </message>
    <message id="qt_unexpected_value">
        <source>Onverwachte waarde na '%1'.</source>
        <extracomment>Command line error, Qt's words; %1 the option. The English is Qt's own, byte for byte</extracomment>
        <translation>Onverwachte waarde na '%1'.</translation>
    </message>
    <message id="unexpected_argument">
        <source>onverwacht argument: %1</source>
        <extracomment>Command line error: an argument that is no option; %1 the argument</extracomment>
        <translation>onverwacht argument: %1</translation>
    </message>
    <message id="about_text_web">
        <source>Wendeloop %1

Een puzzelspel over samenwerken met je eigen verleden: het groene poppetje doet precies na wat het oranje poppetje in zijn eerste leven deed.

De beste score van elk niveau blijft in deze browser bewaard, voor deze website; met „Scores bewaren” zet je ze in een bestand.</source>
        <extracomment>The web page's About box. %1 the version. The scores live in the browser's storage, not in a file; the quoted words are the export button's label.</extracomment>
        <translation>Wendeloop %1

Een puzzelspel over samenwerken met je eigen verleden: het groene poppetje doet precies na wat het oranje poppetje in zijn eerste leven deed.

De beste score van elk niveau blijft in deze browser bewaard, voor deze website; met „Scores bewaren” zet je ze in een bestand.</translation>
    </message>
    <message id="import_bad_line">
        <source>Regel %1: hier hoort de regel van een niveau, zoals „%2”, maar er staat „%3”.</source>
        <extracomment>A chosen score file holds a line that is not a level's line. %1 the line number, %2 an example of a good line, %3 the line found.</extracomment>
        <translation>Regel %1: hier hoort de regel van een niveau, zoals „%2”, maar er staat „%3”.</translation>
    </message>
    <message id="import_empty_line">
        <source>Regel %1: hier hoort de regel van een niveau, zoals „%2”, maar de regel is leeg.</source>
        <extracomment>A chosen score file holds an empty line where a level's line belongs. %1 the line number, %2 an example of a good line.</extracomment>
        <translation>Regel %1: hier hoort de regel van een niveau, zoals „%2”, maar de regel is leeg.</translation>
    </message>
    <message id="import_short_file">
        <source>Regel %1: hier hoort de regel van een niveau, zoals „%2”, maar het bestand houdt op.</source>
        <extracomment>A chosen score file ends before it has a line for every level. %1 the line number, %2 an example of a good line.</extracomment>
        <translation>Regel %1: hier hoort de regel van een niveau, zoals „%2”, maar het bestand houdt op.</translation>
    </message>
    <message id="import_too_large">
        <source>„%1” is groter dan een scorebestand kan zijn: hoogstens %2 bytes.</source>
        <extracomment>A chosen score file is too large. %1 its name, %2 the most bytes a score file may hold.</extracomment>
        <translation>„%1” is groter dan een scorebestand kan zijn: hoogstens %2 bytes.</translation>
    </message>
    <message id="import_unreadable">
        <source>„%1” kan niet gelezen worden.</source>
        <extracomment>A chosen score file cannot be read. %1 its name.</extracomment>
        <translation>„%1” kan niet gelezen worden.</translation>
    </message>
    <message id="import_ask">
        <source>Je records vervangen door die uit „%1”?</source>
        <extracomment>Asked before a chosen score file replaces the best scores. %1 its name.</extracomment>
        <translation>Je records vervangen door die uit „%1”?</translation>
    </message>
    <message id="import_counts">
        <source>Niveaus met een beter record: %1. Niveaus met een slechter record: %2.</source>
        <extracomment>Under the import question: how many levels' best scores the file makes better, and how many worse. %1 and %2 numbers.</extracomment>
        <translation>Niveaus met een beter record: %1. Niveaus met een slechter record: %2.</translation>
    </message>
    <message id="button_replace">
        <source>Vervangen</source>
        <extracomment>Button of the import question: replaces the best scores.</extracomment>
        <translation>Vervangen</translation>
    </message>
    <message id="button_cancel">
        <source>Annuleren</source>
        <extracomment>Button of the import question: keeps the best scores as they are.</extracomment>
        <translation>Annuleren</translation>
    </message>
    <message id="level_tip_unsolved_no_par">
        <source>Nog niet opgelost · nog geen par</source>
        <extracomment>A level line's tooltip in a pack of levels whose level has no score and no par yet.</extracomment>
        <translation>Nog niet opgelost · nog geen par</translation>
    </message>
    <message id="level_tip_best_no_par">
        <source>Je record: %1 zetten · nog geen par</source>
        <extracomment>A level line's tooltip in a pack of levels whose level has no par yet. %1 best (key presses).</extracomment>
        <translation>Je record: %1 zetten · nog geen par</translation>
    </message>
    <message id="option_levels">
        <source>Speel de niveaus van het bestand BESTAND in plaats van de twintig; hun beste scores staan in een eigen scorebestand.</source>
        <extracomment>wendeloop --help: the --levels option. BESTAND/FILE is option_replay_value.</extracomment>
        <translation>Speel de niveaus van het bestand BESTAND in plaats van de twintig; hun beste scores staan in een eigen scorebestand.</translation>
    </message>
    <message id="hint_searching">
        <source>Hint: een weg naar de oplossing zoeken…</source>
        <extracomment>Strip while the hint's search runs, at most a second or so.</extracomment>
        <translation>Hint: een weg naar de oplossing zoeken…</translation>
    </message>
    <message id="hint_press">
        <source>Hint: druk op %1 — een oefenronde</source>
        <extracomment>Strip after a hint was asked: %1 is an arrow (←, ↑, → or ↓), the next key press of a way to win. A run with a hint keeps no best score.</extracomment>
        <translation>Hint: druk op %1 — een oefenronde</translation>
    </message>
    <message id="hint_wait">
        <source>Hint: wacht op de groene figuur — een oefenronde</source>
        <extracomment>Strip after a hint was asked in the second life, when the way to win starts by waiting for the green figure.</extracomment>
        <translation>Hint: wacht op de groene figuur — een oefenronde</translation>
    </message>
    <message id="hint_not_found">
        <source>Hint: geen weg gevonden binnen de tijd</source>
        <extracomment>Strip when the hint's search found no way to win within its time; one may still exist.</extracomment>
        <translation>Hint: geen weg gevonden binnen de tijd</translation>
    </message>
    <message id="button_hint">
        <source>Tip</source>
        <extracomment>Button and list menu item: shows the next key press of a way to win.</extracomment>
        <translation>Tip</translation>
    </message>
    <message id="hint_tip">
        <source>Toont de volgende toets van een weg naar de oplossing; het niveau telt dan als oefening</source>
        <extracomment>Tooltip of the hint button.</extracomment>
        <translation>Toont de volgende toets van een weg naar de oplossing; het niveau telt dan als oefening</translation>
    </message>
    <message id="link_refused">
        <source>Deze link bevat geen niveau dat te spelen is: %1</source>
        <extracomment>A shared level's link that cannot be played. %1 what is wrong with it.</extracomment>
        <translation>Deze link bevat geen niveau dat te spelen is: %1</translation>
    </message>
    <message id="shared_level_title">
        <source>Gedeeld niveau</source>
        <extracomment>The title of a level opened from a shared link.</extracomment>
        <translation>Gedeeld niveau</translation>
    </message>
    <message id="daily_level_button">
        <source>Niveau van de dag</source>
        <extracomment>Button and menu item: plays today's solver-made level as practice</extracomment>
        <translation>Niveau van de dag</translation>
    </message>
    <message id="daily_level_title">
        <source>Niveau van de dag, %1</source>
        <extracomment>The title of the level of the day; %1 is the date, as 2026-12-18</extracomment>
        <translation>Niveau van de dag, %1</translation>
    </message>
    <message id="editor_button">
        <source>Bouwen</source>
        <extracomment>Button: opens the level editor on the board</extracomment>
        <translation>Bouwen</translation>
    </message>
    <message id="editor_try">
        <source>Proberen</source>
        <extracomment>Editor button: plays the level being made at once, as practice</extracomment>
        <translation>Proberen</translation>
    </message>
    <message id="editor_check">
        <source>Controleren</source>
        <extracomment>Editor button: lets the solver search the level being made</extracomment>
        <translation>Controleren</translation>
    </message>
    <message id="editor_watch">
        <source>Oplossing bekijken</source>
        <extracomment>Editor button: watches the way the check found</extracomment>
        <translation>Oplossing bekijken</translation>
    </message>
    <message id="editor_share">
        <source>Delen</source>
        <extracomment>Editor button: gives a link to the level being made</extracomment>
        <translation>Delen</translation>
    </message>
    <message id="editor_keep">
        <source>Bewaren</source>
        <extracomment>Editor button: adds the level being made to the player's own levels</extracomment>
        <translation>Bewaren</translation>
    </message>
    <message id="save_pack">
        <source>Levels opslaan</source>
        <extracomment>Button: downloads the player's own levels as a level file</extracomment>
        <translation>Levels opslaan</translation>
    </message>
    <message id="open_levels">
        <source>Levels openen</source>
        <extracomment>Button: reads a level file into the page</extracomment>
        <translation>Levels openen</translation>
    </message>
    <message id="own_levels">
        <source>Jouw levels</source>
        <extracomment>Button: plays the player's own levels</extracomment>
        <translation>Jouw levels</translation>
    </message>
    <message id="twenty_levels">
        <source>De twintig levels</source>
        <extracomment>Button: plays the twenty built-in levels again</extracomment>
        <translation>De twintig levels</translation>
    </message>
    <message id="editor_fault_at">
        <source>Kolom %1, rij %2: %3</source>
        <extracomment>Strip while editing: what keeps the level from play, at a cell (%3 is the check's own English words)</extracomment>
        <translation>Kolom %1, rij %2: %3</translation>
    </message>
    <message id="editor_ready">
        <source>Klaar: probeer of controleer het level.</source>
        <extracomment>Strip while editing: the level can be played</extracomment>
        <translation>Klaar: probeer of controleer het level.</translation>
    </message>
    <message id="check_searching">
        <source>Controleren…</source>
        <extracomment>Strip while the solver searches the level being made</extracomment>
        <translation>Controleren…</translation>
    </message>
    <message id="check_solved">
        <source>Oplosbaar in %1 drukken: dat is de par.</source>
        <extracomment>Strip: the check found a way to win</extracomment>
        <translation>Oplosbaar in %1 drukken: dat is de par.</translation>
    </message>
    <message id="check_unsolvable">
        <source>Onoplosbaar: elke stand is geprobeerd.</source>
        <extracomment>Strip: the check proved that no way wins</extracomment>
        <translation>Onoplosbaar: elke stand is geprobeerd.</translation>
    </message>
    <message id="check_undecided">
        <source>Niet beslist: de zoektocht kwam niet rond binnen zijn budget.</source>
        <extracomment>Strip: the check ran out of its budget</extracomment>
        <translation>Niet beslist: de zoektocht kwam niet rond binnen zijn budget.</translation>
    </message>
    <message id="share_link">
        <source>Deel dit level met deze link:</source>
        <extracomment>Message box over the link to the level being made</extracomment>
        <translation>Deel dit level met deze link:</translation>
    </message>
    <message id="kept_level">
        <source>Bewaard als level %1 van jouw levels.</source>
        <extracomment>Message: the level was added to the player's own levels</extracomment>
        <translation>Bewaard als level %1 van jouw levels.</translation>
    </message>
    <message id="own_level_title">
        <source>Eigen level %1</source>
        <extracomment>Title of a level the player kept</extracomment>
        <translation>Eigen level %1</translation>
    </message>
    <message id="levels_full">
        <source>Jouw levels zijn vol: er passen er %1 in.</source>
        <extracomment>Message: no room for more of the player's own levels</extracomment>
        <translation>Jouw levels zijn vol: er passen er %1 in.</translation>
    </message>
    <message id="levels_refused">
        <source>Dit levelbestand wordt niet gespeeld:
%1</source>
        <extracomment>Message: a level file that cannot be played, with the reason</extracomment>
        <translation>Dit levelbestand wordt niet gespeeld:
%1</translation>
    </message>
    <message id="no_own_levels">
        <source>Je hebt nog geen eigen levels: bouw er een en bewaar het, of open een levelbestand.</source>
        <extracomment>Message: the player's own levels are empty</extracomment>
        <translation>Je hebt nog geen eigen levels: bouw er een en bewaar het, of open een levelbestand.</translation>
    </message>
    <message id="cell_kinds">
        <source>Leeg
Muur
Ster
Deur
Knop
Blok
Antiblok</source>
        <extracomment>The editor's palette: the cell kinds . X * D b B A, one a line, in this order</extracomment>
        <translation>Leeg
Muur
Ster
Deur
Knop
Blok
Antiblok</translation>
    </message>
</context>
</TS>
