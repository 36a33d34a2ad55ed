<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>%1, Version %2</source>
        <translation>%1, Version %2</translation>
    </message>
    <message>
        <source>Writes the map information file (.mni) of an EF2 multiplayer map.</source>
        <translation>Schreibt die Karteninfodatei (.mni) einer EF2-Mehrspielerkarte.</translation>
    </message>
    <message>
        <source>Created by %1.</source>
        <translation>Erstellt von %1.</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or any later version: you may share and change it under its terms. It comes with no warranty.</source>
        <translation>Freie Software unter der GNU General Public License, Version 3 oder jeder späteren Version: Sie dürfen sie nach deren Bedingungen weitergeben und verändern. Sie wird ohne jede Gewährleistung bereitgestellt.</translation>
    </message>
    <message>
        <source>Uses Qt %1.</source>
        <translation>Verwendet Qt %1.</translation>
    </message>
    <message>
        <source>Project page: %1</source>
        <translation>Projektseite: %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Writes the map information file (.mni) of an EF2 multiplayer map.</source>
        <translation>Schreibt die Karteninfodatei (.mni) einer EF2-Mehrspielerkarte.</translation>
    </message>
    <message>
        <source>A map information file to open.</source>
        <translation>Eine Karteninfodatei, die geöffnet wird.</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>The settings file name is empty.</source>
        <translation>Der Name der Einstellungsdatei ist leer.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>The file name is empty.</source>
        <translation>Der Dateiname ist leer.</translation>
    </message>
    <message>
        <source>Unknown option: %1</source>
        <translation>Unbekannte Option: %1</translation>
    </message>
    <message>
        <source>Unknown options: %1</source>
        <translation>Unbekannte Optionen: %1</translation>
    </message>
</context>
<context>
    <name>DialogMessages</name>
    <message>
        <source>&amp;Write</source>
        <translation>&amp;Schreiben</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
</context>
<context>
    <name>MapFileDialog</name>
    <message>
        <source>Open MNI File</source>
        <translation>MNI-Datei öffnen</translation>
    </message>
    <message>
        <source>Map information files (*.mni)</source>
        <translation>Karteninfodateien (*.mni)</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[Optionen]</translation>
    </message>
</context>
<context>
    <name>WidgetBinding</name>
    <message>
        <source>Map Name</source>
        <translation>Kartenname</translation>
    </message>
    <message>
        <source>Long Name</source>
        <translation>Langer Name</translation>
    </message>
    <message>
        <source>Recommended Players</source>
        <translation>Empfohlene Spieler</translation>
    </message>
    <message>
        <source>Recommended Players, range end</source>
        <translation>Empfohlene Spieler, Ende des Bereichs</translation>
    </message>
    <message>
        <source>Mapshot Folder</source>
        <translation>Mapshot-Ordner</translation>
    </message>
    <message>
        <source>Custom folder</source>
        <translation>Eigener Ordner</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Complete Path</source>
        <translation>Vollständiger Pfad</translation>
    </message>
    <message>
        <source>MNI Output Path</source>
        <translation>MNI-Ausgabepfad</translation>
    </message>
    <message>
        <source>Game Data Folder</source>
        <translation>Spieldatenordner</translation>
    </message>
    <message>
        <source>Choose Game Data Folder</source>
        <translation>Spieldatenordner wählen</translation>
    </message>
    <message>
        <source>Mapshot check</source>
        <translation>Mapshot-Prüfung</translation>
    </message>
    <message>
        <source>Map check</source>
        <translation>Kartenprüfung</translation>
    </message>
    <message>
        <source>Choose MNI Output Path</source>
        <translation>MNI-Ausgabepfad wählen</translation>
    </message>
    <message>
        <source>Bot names</source>
        <translation>Bot-Namen</translation>
    </message>
    <message>
        <source>Teams</source>
        <translation>Teams</translation>
    </message>
    <message>
        <source>Specialities</source>
        <translation>Spezialisierungen</translation>
    </message>
    <message>
        <source>Quote</source>
        <translation>Anführungszeichen</translation>
    </message>
    <message>
        <source>MNI File Text</source>
        <translation>Text der MNI-Datei</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Bot %1, %2</source>
        <translation>Bot %1, %2</translation>
    </message>
    <message>
        <source>Files shown</source>
        <translation>Angezeigte Dateien</translation>
    </message>
    <message>
        <source>Files the map needs</source>
        <translation>Dateien, die die Karte braucht</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Pack into</source>
        <translation>Packen nach</translation>
    </message>
    <message>
        <source>Choose the folder to pack into</source>
        <translation>Ordner zum Packen wählen</translation>
    </message>
</context>
<context>
    <name>plinthor</name>
    <message>
        <source>There was an error creating the file. File Creation Aborted!</source>
        <translation>Beim Erstellen der Datei ist ein Fehler aufgetreten. Dateierstellung abgebrochen!</translation>
    </message>
    <message>
        <source>Write the map information file before closing?</source>
        <translation>Die Karteninfodatei vor dem Schließen schreiben?</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>The File %1 could not be written: %2<byte value="xd"/>
File Creation Aborted!</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden: %2<byte value="xd"/>
Dateierstellung abgebrochen!</translation>
    </message>
    <message>
        <source>File Created!</source>
        <translation>Datei erstellt!</translation>
    </message>
    <message>
        <source>The File %1.mni has been created, in folder %2</source>
        <translation>Die Datei %1.mni wurde im Ordner %2 erstellt</translation>
    </message>
    <message>
        <source>Kestrune&apos;s Plinthor</source>
        <translation>Kestrunes Plinthor</translation>
    </message>
    <message>
        <source>Map Name</source>
        <translation>Kartenname</translation>
    </message>
    <message>
        <source>i.e. dm_jumpstation</source>
        <translation>z. B. dm_jumpstation</translation>
    </message>
    <message>
        <source>Long Name</source>
        <translation>Langer Name</translation>
    </message>
    <message>
        <source>i.e. Jump Station Alpha</source>
        <translation>z. B. Jump Station Alpha</translation>
    </message>
    <message>
        <source>Recommended Players</source>
        <translation>Empfohlene Spieler</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Game Types</source>
        <translation>Spieltypen</translation>
    </message>
    <message>
        <source>Modifiers</source>
        <translation>Modifikatoren</translation>
    </message>
    <message>
        <source>Bot Support - Choose Your Bots</source>
        <translation>Bot-Unterstützung – Bots auswählen</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Bot Name</source>
        <translation>Bot-Name</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>Speciality</source>
        <translation>Spezialisierung</translation>
    </message>
    <message>
        <source>Randomise Bots</source>
        <translation>Bots auslosen</translation>
    </message>
    <message>
        <source>Reset Bots</source>
        <translation>Bots zurücksetzen</translation>
    </message>
    <message>
        <source>Randomised 0 times</source>
        <translation>0-mal ausgelost</translation>
    </message>
    <message>
        <source>Number of Bots Available:- 0</source>
        <translation>Verfügbare Bots:- 0</translation>
    </message>
    <message>
        <source>Mapshot</source>
        <translation>Mapshot</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>i.e. levelpics/mylevel/</source>
        <translation>z. B. levelpics/mylevel/</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>i.e. dm_jumpstation.tga</source>
        <translation>z. B. dm_jumpstation.tga</translation>
    </message>
    <message>
        <source>Complete Path</source>
        <translation>Vollständiger Pfad</translation>
    </message>
    <message>
        <source>Make MNI File</source>
        <translation>MNI-Datei erstellen</translation>
    </message>
    <message>
        <source>View Code</source>
        <translation>Code anzeigen</translation>
    </message>
    <message>
        <source>Reset Fields</source>
        <translation>Felder zurücksetzen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>MNI Output Path</source>
        <translation>MNI-Ausgabepfad</translation>
    </message>
    <message>
        <source>Game Data Folder</source>
        <translation>Spieldatenordner</translation>
    </message>
    <message>
        <source>Open MNI File...</source>
        <translation>MNI-Datei öffnen...</translation>
    </message>
    <message>
        <source>Start in this output folder</source>
        <translation>In diesem Ausgabeordner starten</translation>
    </message>
    <message>
        <source>View Mapshot...</source>
        <translation>Mapshot ansehen...</translation>
    </message>
    <message>
        <source>Outputting File To:-</source>
        <translation>Datei wird geschrieben nach:-</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Write MNI File</source>
        <translation>MNI-Datei schreiben</translation>
    </message>
    <message>
        <source>Open Folder Path</source>
        <translation>Ordnerpfad öffnen</translation>
    </message>
    <message>
        <source>&amp;Use Folder Path</source>
        <translation>Ordnerpfad &amp;verwenden</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>The file name is filled in, but not the folder: no game data folder is set, so where the game looks for the picture is not known.<byte value="xd"/>
Choose the Game Data Folder under Options to have the folder filled in too.</source>
        <translation>Der Dateiname ist eingetragen, der Ordner aber nicht: Es ist kein Spieldatenordner festgelegt, daher ist nicht bekannt, wo das Spiel nach dem Bild sucht.<byte value="xd"/>
Legen Sie unter „Optionen“ den Spieldatenordner fest, damit auch der Ordner eingetragen wird.</translation>
    </message>
    <message>
        <source>The file name is filled in, but not the folder: the picture lies outside the game data folder<byte value="xd"/>
%1<byte value="xd"/>
so the game would not find it where it is. Copy it into the game data folder, then drop it from there.</source>
        <translation>Der Dateiname ist eingetragen, der Ordner aber nicht: Das Bild liegt außerhalb des Spieldatenordners<byte value="xd"/>
%1<byte value="xd"/>
daher würde das Spiel es dort nicht finden. Kopieren Sie es in den Spieldatenordner und ziehen Sie es von dort auf das Fenster.</translation>
    </message>
    <message>
        <source>%1 already exists in %2. Replace it?</source>
        <translation>%1 ist in %2 bereits vorhanden. Ersetzen?</translation>
    </message>
    <message>
        <source>%1 in %2 has been changed by another program since Plinthor opened or wrote it. Replace it?</source>
        <translation>%1 in %2 wurde von einem anderen Programm geändert, seit Plinthor die Datei geöffnet oder geschrieben hat. Ersetzen?</translation>
    </message>
    <message>
        <source>Some Lines Left Out!</source>
        <translation>Einige Zeilen ausgelassen!</translation>
    </message>
    <message>
        <source>File Opened</source>
        <translation>Datei geöffnet</translation>
    </message>
    <message>
        <source>Open MNI File</source>
        <translation>MNI-Datei öffnen</translation>
    </message>
    <message>
        <source>Replace the entries of the form, which are not written yet?</source>
        <translation>Die noch nicht geschriebenen Eingaben im Formular ersetzen?</translation>
    </message>
    <message>
        <source>Replace the entries of %1, which are not written yet?</source>
        <translation>Die noch nicht geschriebenen Eingaben von %1 ersetzen?</translation>
    </message>
    <message>
        <source>longer than the %1 characters the form holds, loaded without the rest</source>
        <translation>länger als die %1 Zeichen, die das Formular fasst; ohne den Rest geladen</translation>
    </message>
    <message>
        <source>a map information file can not hold the character %1, loaded without it</source>
        <translation>eine Karteninfodatei kann das Zeichen %1 nicht enthalten; ohne es geladen</translation>
    </message>
    <message>
        <source>a map information file can not hold the characters %1, loaded without them</source>
        <translation>eine Karteninfodatei kann die Zeichen %1 nicht enthalten; ohne sie geladen</translation>
    </message>
    <message>
        <source>The File %1 has been opened, but the form can not hold this line of it:</source>
        <translation>Die Datei %1 wurde geöffnet, aber das Formular kann diese Zeile daraus nicht aufnehmen:</translation>
    </message>
    <message>
        <source>The File %1 has been opened, but the form can not hold these lines of it:</source>
        <translation>Die Datei %1 wurde geöffnet, aber das Formular kann diese Zeilen daraus nicht aufnehmen:</translation>
    </message>
    <message>
        <source>line %1: %2: %3</source>
        <translation>Zeile %1: %2: %3</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
    <message>
        <source>Writing the file will leave it out.</source>
        <translation>Beim Schreiben der Datei wird sie ausgelassen.</translation>
    </message>
    <message>
        <source>Writing the file will leave them out.</source>
        <translation>Beim Schreiben der Datei werden sie ausgelassen.</translation>
    </message>
    <message>
        <source>1 line %1 does not edit is kept as it is.</source>
        <translation>1 Zeile, die %1 nicht bearbeitet, bleibt unverändert erhalten.</translation>
    </message>
    <message>
        <source>%1 lines %2 does not edit are kept as they are.</source>
        <translation>%1 Zeilen, die %2 nicht bearbeitet, bleiben unverändert erhalten.</translation>
    </message>
    <message>
        <source>the game&apos;s code page (Windows-1252) has no character %1, written as ?</source>
        <translation>die Codepage des Spiels (Windows-1252) hat kein Zeichen %1; als ? geschrieben</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
The form has not been changed.</source>
        <translation>%1<byte value="xd"/>
Das Formular wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The File %1 has been opened.<byte value="xd"/>
%2</source>
        <translation>Die Datei %1 wurde geöffnet.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Number of Bots Available:- %1</source>
        <translation>Verfügbare Bots:- %1</translation>
    </message>
    <message>
        <source>%1, Version %2<byte value="xd"/>
 Created by %3 - %4 - %5</source>
        <translation>%1, Version %2<byte value="xd"/>
 Erstellt von %3 - %4 - %5</translation>
    </message>
    <message>
        <source>Info!</source>
        <translation>Info!</translation>
    </message>
    <message>
        <source>Please enter into the text box next to this one,<byte value="xd"/>
the folder path of the image file<byte value="xd"/>
that will be used as the mapshot for the level.<byte value="xd"/>
Please remember that all back slashes should be forward slashes<byte value="xd"/>
and dont forget the ending forward slash.<byte value="xd"/>
For Example &apos;level/pictures/&apos;</source>
        <translation>Bitte geben Sie in das Textfeld daneben<byte value="xd"/>
den Ordnerpfad der Bilddatei ein,<byte value="xd"/>
die als Mapshot für die Karte verwendet wird.<byte value="xd"/>
Denken Sie daran, statt Backslashes normale Schrägstriche zu verwenden,<byte value="xd"/>
und vergessen Sie den abschließenden Schrägstrich nicht.<byte value="xd"/>
Zum Beispiel &apos;level/pictures/&apos;</translation>
    </message>
    <message>
        <source>Not found under the game data folder</source>
        <translation>Nicht im Spieldatenordner gefunden</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>Looking…</source>
        <translation>Suche…</translation>
    </message>
    <message>
        <source>Holomatch</source>
        <translation>Holomatch</translation>
    </message>
    <message>
        <source>Team Holomatch</source>
        <translation>Team Holomatch</translation>
    </message>
    <message>
        <source>Bomb Diffusion</source>
        <translation>Bomb Diffusion</translation>
    </message>
    <message>
        <source>Capture the Flag</source>
        <translation>Capture the Flag</translation>
    </message>
    <message>
        <source>RPG</source>
        <translation>RPG</translation>
    </message>
    <message>
        <source>Handicap</source>
        <translation>Handicap</translation>
    </message>
    <message>
        <source>Auto Handicap</source>
        <translation>Automatisches Handicap</translation>
    </message>
    <message>
        <source>Disintegration</source>
        <translation>Desintegration</translation>
    </message>
    <message>
        <source>Disintergration</source>
        <translation>Desintegration</translation>
    </message>
    <message>
        <source>Action Hero</source>
        <translation>Action Hero</translation>
    </message>
    <message>
        <source>Weapon Score</source>
        <translation>Weapon Score</translation>
    </message>
    <message>
        <source>Elimination</source>
        <translation>Elimination</translation>
    </message>
    <message>
        <source>Specialities</source>
        <translation>Spezialisierungen</translation>
    </message>
    <message>
        <source>Power Struggle</source>
        <translation>Power Struggle</translation>
    </message>
    <message>
        <source>Control Points</source>
        <translation>Control Points</translation>
    </message>
    <message>
        <source>One Flag</source>
        <translation>One Flag</translation>
    </message>
    <message>
        <source>Please correct this and try again!</source>
        <translation>Bitte korrigieren Sie das und versuchen Sie es erneut!</translation>
    </message>
    <message>
        <source>Error %1:- %2</source>
        <translation>Fehler %1:- %2</translation>
    </message>
    <message>
        <source>Bot Name %1</source>
        <translation>Bot-Name %1</translation>
    </message>
    <message>
        <source>Team %1</source>
        <translation>Team %1</translation>
    </message>
    <message>
        <source>Speciality %1</source>
        <translation>Spezialisierung %1</translation>
    </message>
    <message>
        <source>The Map Name has a space: the game can not load a map by it.</source>
        <translation>Der Kartenname enthält ein Leerzeichen: Unter diesem Namen kann das Spiel keine Karte laden.</translation>
    </message>
    <message>
        <source>The Map Name has a character the game can not load a map by: %1</source>
        <translation>Der Kartenname enthält ein Zeichen, mit dem das Spiel keine Karte laden kann: %1</translation>
    </message>
    <message>
        <source>No Map Name Provided! Aborting Procedure!</source>
        <translation>Kein Kartenname angegeben! Vorgang abgebrochen!</translation>
    </message>
    <message>
        <source>No Long Map Name Provided! Aborting Procedure!</source>
        <translation>Kein langer Kartenname angegeben! Vorgang abgebrochen!</translation>
    </message>
    <message>
        <source>You have specified that a custom folder be used for the mapshot, yet you have not provided the folder location.</source>
        <translation>Sie haben festgelegt, dass für den Mapshot ein eigener Ordner verwendet wird, aber keinen Ordner angegeben.</translation>
    </message>
    <message>
        <source>You have Not specified a Mapshot filename.</source>
        <translation>Sie haben keinen Dateinamen für den Mapshot angegeben.</translation>
    </message>
    <message>
        <source>The Folder path is empty please provide a path!</source>
        <translation>Der Ordnerpfad ist leer, bitte geben Sie einen Pfad an!</translation>
    </message>
    <message>
        <source>The Map Name can not be used as a file name.</source>
        <translation>Der Kartenname kann nicht als Dateiname verwendet werden.</translation>
    </message>
    <message>
        <source>The %1 contains a character that a map information file can not hold: %2</source>
        <translation>Das Feld „%1“ enthält ein Zeichen, das eine Karteninfodatei nicht aufnehmen kann: %2</translation>
    </message>
    <message>
        <source>maps/%1.bsp is not in the game data folder%2.</source>
        <translation>maps/%1.bsp ist nicht im Spieldatenordner%2.</translation>
    </message>
    <message>
        <source>The Recommended Players is not a whole number of players.</source>
        <translation>Die empfohlene Spielerzahl ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>The end of the Recommended Players range is not a whole number of players.</source>
        <translation>Das Ende des Bereichs der empfohlenen Spieler ist keine ganze Zahl.</translation>
    </message>
    <message>
        <source>The Recommended Players range runs backwards: from %1 down to %2.</source>
        <translation>Der Bereich der empfohlenen Spieler läuft rückwärts: von %1 abwärts bis %2.</translation>
    </message>
    <message>
        <source>Bot %1&apos;s Team is neither Red nor Blue: the game knows only those two.</source>
        <translation>Das Team von Bot %1 ist weder Red noch Blue: Das Spiel kennt nur diese beiden.</translation>
    </message>
    <message>
        <source>Bot %1&apos;s Speciality is not one the game knows.</source>
        <translation>Die Spezialisierung von Bot %1 kennt das Spiel nicht.</translation>
    </message>
    <message>
        <source>The mapshot %1 is not in the game data folder%2.</source>
        <translation>Der Mapshot %1 ist nicht im Spieldatenordner%2.</translation>
    </message>
    <message>
        <source>Error:- %1</source>
        <translation>Fehler:- %1</translation>
    </message>
    <message>
        <source>Randomised %1 times</source>
        <translation>%1-mal ausgelost</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>The file %1 can not be read: %2</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The file %1 is not a map information file: %2</source>
        <translation>Die Datei %1 ist keine Karteninfodatei: %2</translation>
    </message>
    <message>
        <source>%1; %2 could not be read</source>
        <translation>%1; %2 konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1; %2 archives could not be read: %3</source>
        <translation>%1; %2 Archive konnten nicht gelesen werden: %3</translation>
    </message>
    <message>
        <source>Found in %1</source>
        <translation>Gefunden in %1</translation>
    </message>
    <message>
        <source>Found in the game data folder</source>
        <translation>Im Spieldatenordner gefunden</translation>
    </message>
    <message>
        <source>Found in maps/</source>
        <translation>Gefunden in maps/</translation>
    </message>
    <message>
        <source>Can not be read: %1</source>
        <translation>Nicht lesbar: %1</translation>
    </message>
    <message>
        <source>The folder %1 can not be opened: %2</source>
        <translation>Der Ordner %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The drive %1 can not be opened: %2</source>
        <translation>Das Laufwerk %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>der Ordner existiert nicht</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>es ist kein Ordner</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>the drive is not ready</source>
        <translation>das Laufwerk ist nicht bereit</translation>
    </message>
    <message>
        <source>there is text after the &quot;}&quot; that closes LevelProperties</source>
        <translation>nach der „}“, die LevelProperties schließt, steht noch Text</translation>
    </message>
    <message>
        <source>%1 is not followed by &quot;{&quot;</source>
        <translation>auf %1 folgt keine „{“</translation>
    </message>
    <message>
        <source>&quot;{&quot; opens a block that has no name</source>
        <translation>„{“ öffnet einen Block ohne Namen</translation>
    </message>
    <message>
        <source>the block %1 has no closing &quot;}&quot;</source>
        <translation>dem Block %1 fehlt die schließende „}“</translation>
    </message>
    <message>
        <source>there is no LevelProperties block</source>
        <translation>es gibt keinen LevelProperties-Block</translation>
    </message>
    <message>
        <source>there is text after &quot;{&quot;</source>
        <translation>nach „{“ steht noch Text</translation>
    </message>
    <message>
        <source>there is text after &quot;}&quot;</source>
        <translation>nach „}“ steht noch Text</translation>
    </message>
    <message>
        <source>a double quote is not closed</source>
        <translation>ein doppeltes Anführungszeichen wird nicht geschlossen</translation>
    </message>
    <message>
        <source>the value of %1 has no closing double quote</source>
        <translation>dem Wert von %1 fehlt das schließende doppelte Anführungszeichen</translation>
    </message>
    <message>
        <source>there is text after a value in double quotes</source>
        <translation>nach einem Wert in doppelten Anführungszeichen steht noch Text</translation>
    </message>
    <message>
        <source>there is text after the value of %1</source>
        <translation>nach dem Wert von %1 steht noch Text</translation>
    </message>
    <message>
        <source>a value in double quotes has no keyword before it</source>
        <translation>vor einem Wert in doppelten Anführungszeichen steht kein Schlüsselwort</translation>
    </message>
    <message>
        <source>%1 stands inside the LevelProperties block</source>
        <translation>%1 steht innerhalb des LevelProperties-Blocks</translation>
    </message>
    <message>
        <source>%1 stands outside the LevelProperties block</source>
        <translation>%1 steht außerhalb des LevelProperties-Blocks</translation>
    </message>
    <message>
        <source>%1 stands inside the BotAssignment block of line %2, whose &quot;}&quot; may be missing</source>
        <translation>%1 steht innerhalb des BotAssignment-Blocks aus Zeile %2, dessen „}“ vielleicht fehlt</translation>
    </message>
    <message>
        <source>%1 stands inside the BotAssignment block of line %2</source>
        <translation>%1 steht innerhalb des BotAssignment-Blocks aus Zeile %2</translation>
    </message>
    <message>
        <source>%1 stands outside a BotAssignment block</source>
        <translation>%1 steht außerhalb eines BotAssignment-Blocks</translation>
    </message>
    <message>
        <source>%1 is followed by text other than &quot;{&quot;</source>
        <translation>auf %1 folgt anderer Text als „{“</translation>
    </message>
    <message>
        <source>&quot;}&quot; closes no block</source>
        <translation>„}“ schließt keinen Block</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert an</translation>
    </message>
    <message>
        <source>there is text after %1</source>
        <translation>nach %1 steht noch Text</translation>
    </message>
    <message>
        <source>the value of %1 is not between double quotes</source>
        <translation>der Wert von %1 steht nicht in doppelten Anführungszeichen</translation>
    </message>
    <message>
        <source>%1 has no value</source>
        <translation>%1 hat keinen Wert</translation>
    </message>
    <message>
        <source>it is larger than 1 MiB (1048576 bytes)</source>
        <translation>sie ist größer als 1 MiB (1048576 Bytes)</translation>
    </message>
    <message>
        <source>the character %1 can not be stored in the game&apos;s code page (Windows-1252)</source>
        <translation>das Zeichen %1 lässt sich in der Codepage des Spiels (Windows-1252) nicht speichern</translation>
    </message>
    <message>
        <source>Write the map information file before resetting the fields?</source>
        <translation>Die Karteninfodatei vor dem Zurücksetzen der Felder schreiben?</translation>
    </message>
    <message>
        <source>The Map Name has characters the game can not load a map by: %1</source>
        <translation>Der Kartenname enthält Zeichen, mit denen das Spiel keine Karte laden kann: %1</translation>
    </message>
    <message>
        <source>The %1 would come back as &quot;%2&quot; when the file is opened again: written in Windows-1252, its bytes read as UTF-8.</source>
        <translation>Das Feld „%1“ käme beim erneuten Öffnen der Datei als „%2“ zurück: In Windows-1252 geschrieben, lesen sich seine Bytes als UTF-8.</translation>
    </message>
    <message>
        <source>No Game Type is ticked: the file gets no gametype line.</source>
        <translation>Kein Spieltyp ist angekreuzt: Die Datei erhält keine gametype-Zeile.</translation>
    </message>
    <message>
        <source>The mapshot %1 is in the game data folder, but can not be read: %2</source>
        <translation>Der Mapshot %1 ist im Spieldatenordner, lässt sich aber nicht lesen: %2</translation>
    </message>
    <message>
        <source>Pack Map...</source>
        <translation>Karte packen...</translation>
    </message>
    <message>
        <source>Pack Map</source>
        <translation>Karte packen</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>An&amp;zeigen</translation>
    </message>
    <message>
        <source>Pack &amp;into</source>
        <translation>Packen &amp;nach</translation>
    </message>
    <message>
        <source>&amp;Pack</source>
        <translation>&amp;Packen</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>The map can not be packed: %1</source>
        <translation>Die Karte kann nicht gepackt werden: %1</translation>
    </message>
    <message>
        <source>Files to pack: %1 (%2). Stock: %3. Missing: %4.</source>
        <translation>Zu packende Dateien: %1 (%2). Im Spiel: %3. Fehlend: %4.</translation>
    </message>
    <message>
        <source>Not followed: %1: %2</source>
        <translation>Nicht verfolgt: %1: %2</translation>
    </message>
    <message>
        <source>Choose the Game Data Folder under Options to pack the map.</source>
        <translation>Wählen Sie unter „Optionen“ den Spieldatenordner, um die Karte zu packen.</translation>
    </message>
    <message>
        <source>Type the map&apos;s name to pack it.</source>
        <translation>Geben Sie den Kartennamen ein, um die Karte zu packen.</translation>
    </message>
    <message>
        <source>Finding the files maps/%1.bsp needs…</source>
        <translation>Suche die Dateien, die maps/%1.bsp braucht…</translation>
    </message>
    <message>
        <source>Packed into %1 (%2).</source>
        <translation>Gepackt in %1 (%2).</translation>
    </message>
    <message>
        <source>Packing cancelled: no file was written.</source>
        <translation>Packen abgebrochen: Es wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>Packing failed: %1</source>
        <translation>Packen fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Map Packed</source>
        <translation>Karte gepackt</translation>
    </message>
    <message>
        <source>%1 has been written: %2 files, %3.</source>
        <translation>%1 wurde geschrieben: %2 Dateien, %3.</translation>
    </message>
    <message>
        <source>The archive %1 could not be written: %2<byte value="xd"/>
Nothing was packed.</source>
        <translation>Das Archiv %1 konnte nicht geschrieben werden: %2<byte value="xd"/>
Es wurde nichts gepackt.</translation>
    </message>
    <message>
        <source>maps/%1.mni can not be packed: %2</source>
        <translation>maps/%1.mni kann nicht gepackt werden: %2</translation>
    </message>
    <message>
        <source>The form holds entries not written yet. Write the map information file first?<byte value="xd"/>
The archive holds maps/%1.mni as the form has it now either way.</source>
        <translation>Das Formular enthält noch nicht geschriebene Einträge. Zuerst die Karteninformationsdatei schreiben?<byte value="xd"/>
Das Archiv enthält maps/%1.mni in jedem Fall so, wie das Formular sie jetzt hat.</translation>
    </message>
    <message>
        <source>The folder %1 to pack into does not exist.</source>
        <translation>Der Ordner %1, in den gepackt werden soll, existiert nicht.</translation>
    </message>
    <message>
        <source>Packing into %1…</source>
        <translation>Packe in %1…</translation>
    </message>
    <message>
        <source>Finding the files was cancelled.</source>
        <translation>Die Suche nach den Dateien wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Breche ab…</translation>
    </message>
    <message>
        <source>Pack into</source>
        <translation>Packen nach</translation>
    </message>
    <message>
        <source>Pack</source>
        <translation>Packen</translation>
    </message>
    <message>
        <source>Stock</source>
        <translation>Im Spiel</translation>
    </message>
    <message>
        <source>Elsewhere</source>
        <translation>Anderswo</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Fehlt</translation>
    </message>
    <message>
        <source>loose file</source>
        <translation>lose Datei</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 KiB</source>
        <translation>%1 KiB</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Files to pack: %1 (%2). Stock: %3. Missing: %4.<byte value="xd"/>
Every missing file must be found before the map is packed.</source>
        <translation>Zu packende Dateien: %1 (%2). Im Spiel: %3. Fehlend: %4.<byte value="xd"/>
Jede fehlende Datei muss gefunden sein, bevor die Karte gepackt wird.</translation>
    </message>
</context>
<context>
    <name>plinthor::MainWindowView</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
</context>
<context>
    <name>plinthor::MapshotWindow</name>
    <message>
        <source>Mapshot</source>
        <translation>Mapshot</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>%1 wird gelesen ...</translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <translation>%1 x %2 Pixel</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Choose the Game Data Folder under Options to see the mapshot.</source>
        <translation>Wählen Sie unter „Optionen“ den Spieldatenordner, um den Mapshot zu sehen.</translation>
    </message>
    <message>
        <source>The mapshot has no path yet.</source>
        <translation>Der Mapshot hat noch keinen Pfad.</translation>
    </message>
</context>
<context>
    <name>plinthor::OpenButton</name>
    <message>
        <source>Recent files</source>
        <translation>Zuletzt geöffnete Dateien</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Keine zuletzt geöffneten Dateien</translation>
    </message>
</context>
<context>
    <name>plinthor::PackFileModel</name>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Found in</source>
        <translation>Gefunden in</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Warum</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>plinthor::ProblemList</name>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>1 error</source>
        <translation>1 Fehler</translation>
    </message>
    <message>
        <source>%1 errors</source>
        <translation>%1 Fehler</translation>
    </message>
    <message>
        <source>1 warning</source>
        <translation>1 Warnung</translation>
    </message>
    <message>
        <source>%1 warnings</source>
        <translation>%1 Warnungen</translation>
    </message>
    <message>
        <source>Problems: none</source>
        <translation>Probleme: keine</translation>
    </message>
    <message>
        <source>Problems: %1, %2</source>
        <translation>Probleme: %1, %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
</TS>
