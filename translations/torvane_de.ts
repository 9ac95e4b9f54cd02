<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AlphaNumericTab</name>
    <message>
        <location filename="../src/shell/tabs/alphanumerictab.cpp" line="+34"/>
        <source>Start With up-down</source>
        <translation>Beginnen mit, Auf-Ab</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+61"/>
        <source>Increment up-down</source>
        <translation>Erhöhen, Auf-Ab</translation>
    </message>
    <message>
        <location line="-74"/>
        <source>&amp;Numeric</source>
        <translation>&amp;Numerisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alphabe&amp;tic</source>
        <translation>Al&amp;phabetisch</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Incre&amp;ment</source>
        <translation>&amp;Erhöhen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De&amp;crement</source>
        <translation>Verr&amp;ingern</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start &amp;With</source>
        <translation>Beginnen &amp;mit</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Increment &amp;By</source>
        <translation>Erhöhen &amp;um</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Paddin&amp;g Mask</source>
        <translation>F&amp;üllmaske</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Insert Bef&amp;ore</source>
        <translation>Alten Namen voran&amp;stellen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Insert After</source>
        <translation>A&amp;lten Namen anhängen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Settings...</source>
        <translation>Wer&amp;tebereich …</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Decrement up-down</source>
        <translation>Verringern, Auf-Ab</translation>
    </message>
</context>
<context>
    <name>BatchFilesModel</name>
    <message>
        <location filename="../src/workflow/history/batchfilesmodel.cpp" line="+93"/>
        <source>Undone</source>
        <translation>Rückgängig gemacht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not recorded</source>
        <translation>Nicht aufgezeichnet</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Skipped: %1</source>
        <translation>Übersprungen: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Renamed</source>
        <translation>Umbenannt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unchanged</source>
        <translation>Unverändert</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not tried</source>
        <translation>Nicht versucht</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Old Name</source>
        <translation>Alter Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New Name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
</context>
<context>
    <name>Choices</name>
    <message>
        <location filename="../src/shell/tabs/ruletab.cpp" line="+78"/>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Upper Case</source>
        <translation>Großbuchstaben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lower Case</source>
        <translation>Kleinbuchstaben</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Proper Case</source>
        <translation>Wortanfänge groß</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Running Date</source>
        <translation>Fortlaufendes Datum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File Modified</source>
        <translation>Änderungsdatum der Datei</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Date Taken</source>
        <translation>Aufnahmedatum</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/shell/commandline.cpp" line="+145"/>
        <source>
Try &apos;torvane --help&apos; for more information.
</source>
        <translation>
„torvane --help“ gibt weitere Informationen aus.
</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>cannot open %1: there is no such file or folder</source>
        <translation>%1 kann nicht geöffnet werden: Datei oder Ordner nicht gefunden</translation>
    </message>
    <message>
        <location line="+104"/>
        <source>give one folder, or files that lie in one folder</source>
        <translation>geben Sie einen Ordner an oder Dateien, die in einem Ordner liegen</translation>
    </message>
    <message>
        <location line="-97"/>
        <source>cannot open the folder %1: permission denied</source>
        <translation>der Ordner %1 kann nicht geöffnet werden: Zugriff verweigert</translation>
    </message>
    <message>
        <location line="-147"/>
        <source>Usage: torvane [FOLDER | FILE...]
       torvane --rule-set NAME [--apply] [--sub-folders] [--folders] [--null]
               FOLDER | FILE...
       torvane --names LIST [--apply] [--null] FOLDER
       torvane --edit [FOLDER | FILE...]
       torvane --list-rule-sets [--null]
       torvane --help | --version
Renames many files at once: pick a folder, check its files, choose a rule,
preview the new names and apply them. New names that you already have come
in a list, one name a line: in the window&apos;s List tab, from a file with
--names, or edited in your own text editor with --edit.

  FOLDER         open this folder for this run; the startup folder of the
                 settings stays as it is
  FILE...        open the folder of these files with only them checked;
                 files (and folders) of several folders open all their
                 folders in one grid, a folder with its files
  --rule-set NAME
                 run the saved rule set NAME on the files of FOLDER that
                 the window would list (the set&apos;s filter pattern, all
                 checked), or on the files given, without a window: print
                 one line per file, old name, a tab, the new name, and a
                 tab and the reason where the new name conflicts or calls
                 for a warning; files of several folders show their paths
                 below the deepest folder they share; exit 0 when no line
                 has a reason, 1 when one does
  --names LIST   the same with the List rule: line i of the text file
                 LIST (UTF-8; - reads standard input) is the new name of
                 the i-th file of FOLDER in the listing order, without
                 its extension, which the file keeps; a list of more or
                 fewer lines than files renames nothing and exits 2
  --edit         write the names of the files of FOLDER (the current
                 folder when none is given), or of FILE..., one a line
                 and escaped as below, to a temporary file and open it in
                 $VISUAL, else $EDITOR, else editor, else vi; when the
                 editor ends, rename each file whose line was changed to
                 that line as Apply does, print the summary and exit 0
                 when every change was made, 1 otherwise. A line added or
                 deleted, a line that cannot be unescaped, two lines with
                 the same name or an editor that fails renames nothing
                 and exits 2; the rename history can undo the batch
  --apply        with --rule-set or --names: rename the files as Apply
                 does (never replacing a file), print the summary and
                 exit 0 only when every file was renamed, 1 otherwise
  --sub-folders  with --rule-set: the files of the sub-folders (two levels
                 deep) as well: each printed with its path relative to
                 FOLDER, or with --apply renamed as Apply does with
                 that setting
  --folders      with --rule-set: the folder&apos;s sub-folders are renamed as
                 well, as rows of their own (&quot;Include Folders&quot;)
  --list-rule-sets
                 print the names of the saved rule sets, newest first, one
                 a line; exit 0, or 1 when a set could not be read (its
                 name is then on standard error)
  -z, --null     with --rule-set or --names: print every field (old name,
                 new name, reason, which is empty where there is none;
                 with --apply the summary) as it is, each ended by a NUL
                 byte instead of a tab or a line break, for scripts; with
                 --list-rule-sets: each name as it is, ended by a NUL byte
  -h, --help     show this help and end
  -v, --version  show the version and end

With --rule-set, --names or --edit, an error (no such set, a folder that
cannot be read, bad arguments, with --apply or --edit a rename of an
earlier run that was cut off and waits for the window) prints one line on
standard error and exits with status 2, renaming nothing.

Without --null, names and messages are escaped so that every file is one
line and nothing printed can control the terminal: a tab is written \t,
a line break \n, a backslash \\, other control characters and bytes
that are not UTF-8 as \xNN, the byte in two hexadecimal digits.
</source>
        <translation>Aufruf: torvane [ORDNER | DATEI...]
        torvane --rule-set NAME [--apply] [--sub-folders] [--folders] [--null]
                ORDNER | DATEI...
        torvane --names LISTE [--apply] [--null] ORDNER
        torvane --edit [ORDNER | DATEI...]
        torvane --list-rule-sets [--null]
        torvane --help | --version
Benennt viele Dateien auf einmal um: Ordner wählen, Dateien markieren, Regel
wählen, die neuen Namen in der Vorschau prüfen und anwenden. Neue Namen, die
Sie schon haben, kommen als Liste, ein Name je Zeile: im Reiter „Liste“ des
Fensters, aus einer Datei mit --names, oder bearbeitet im eigenen Texteditor
mit --edit.

  ORDNER         diesen Ordner für diesen Lauf öffnen; der Startordner der
                 Einstellungen bleibt, wie er ist
  DATEI...       den Ordner dieser Dateien öffnen, nur sie markiert;
                 Dateien (und Ordner) mehrerer Ordner öffnen alle ihre
                 Ordner in einem Raster, ein Ordner mit seinen Dateien
  --rule-set NAME
                 den gespeicherten Regelsatz NAME ohne Fenster auf die
                 Dateien von ORDNER anwenden, die das Fenster auflisten
                 würde (Filtermuster des Satzes, alle markiert), oder auf
                 die angegebenen Dateien: je Datei eine Zeile ausgeben,
                 alter Name, ein Tabulator, der neue Name, und ein
                 Tabulator und der Grund, wo der neue Name kollidiert oder
                 eine Warnung verlangt; Dateien mehrerer Ordner zeigen ihren
                 Pfad unter dem tiefsten Ordner, den sie teilen; Status 0,
                 wenn keine Zeile einen Grund hat, sonst 1
  --names LISTE  dasselbe mit der Regel „Liste“: Zeile i der Textdatei
                 LISTE (UTF-8; - liest die Standardeingabe) ist der neue
                 Name der i-ten Datei von ORDNER in der Reihenfolge der
                 Auflistung, ohne ihre Erweiterung, die die Datei behält;
                 eine Liste mit mehr oder weniger Zeilen als Dateien
                 benennt nichts um und endet mit Status 2
  --edit         die Namen der Dateien von ORDNER (des aktuellen Ordners,
                 wenn keiner angegeben ist) oder von DATEI..., einen je
                 Zeile und wie unten maskiert, in eine temporäre Datei
                 schreiben und sie in $VISUAL öffnen, sonst $EDITOR, sonst
                 editor, sonst vi; wenn der Editor endet, jede Datei, deren
                 Zeile geändert wurde, wie „Anwenden“ in diese Zeile
                 umbenennen, die Zusammenfassung ausgeben; Status 0, wenn
                 jede Änderung vorgenommen wurde, sonst 1. Eine
                 hinzugefügte oder gelöschte Zeile, eine Zeile, deren
                 Maskierung sich nicht auflösen lässt, zwei Zeilen mit
                 demselben Namen oder ein Editor, der scheitert, benennen
                 nichts um und enden mit Status 2; der Umbenennungsverlauf
                 kann den Vorgang rückgängig machen
  --apply        mit --rule-set oder --names: die Dateien umbenennen wie
                 „Anwenden“ (ohne je eine Datei zu ersetzen), die
                 Zusammenfassung ausgeben; Status 0 nur, wenn jede Datei
                 umbenannt wurde, sonst 1
  --sub-folders  mit --rule-set: auch die Dateien der Unterordner (zwei
                 Ebenen tief), jede mit ihrem Pfad relativ zu ORDNER
                 ausgegeben, oder mit --apply umbenannt wie „Anwenden“
                 mit dieser Einstellung
  --folders      mit --rule-set: auch die Unterordner des Ordners werden
                 umbenannt, als eigene Zeilen („Ordner einbeziehen“)
  --list-rule-sets
                 die Namen der gespeicherten Regelsätze ausgeben, der
                 neueste zuerst, einer je Zeile; Status 0, oder 1, wenn ein
                 Satz nicht gelesen werden konnte (sein Name steht dann auf
                 der Standardfehlerausgabe)
  -z, --null     mit --rule-set oder --names: jedes Feld (alter Name, neuer
                 Name, Grund, leer, wo es keinen gibt; mit --apply die
                 Zusammenfassung) unverändert ausgeben, jeweils mit einem
                 NUL-Byte statt Tabulator oder Zeilenumbruch, für Skripte;
                 mit --list-rule-sets: jeden Namen unverändert, mit einem
                 NUL-Byte danach
  -h, --help     diese Hilfe anzeigen und beenden
  -v, --version  die Version anzeigen und beenden

Mit --rule-set, --names oder --edit gibt ein Fehler (kein solcher Satz, ein
nicht lesbarer Ordner, falsche Argumente, mit --apply oder --edit eine
abgebrochene Umbenennung eines früheren Laufs, die auf das Fenster wartet)
eine Zeile auf der Standardfehlerausgabe aus und endet mit Status 2, ohne
etwas umzubenennen.

Ohne --null werden Namen und Meldungen maskiert, sodass jede Datei eine
Zeile ist und keine Ausgabe das Terminal steuern kann: ein Tabulator wird als
\t geschrieben, ein Zeilenumbruch als \n, ein Backslash als \\, andere
Steuerzeichen und Bytes, die kein UTF-8 sind, als \xNN, das Byte in zwei
Hexadezimalziffern.
</translation>
    </message>
    <message>
        <location line="+155"/>
        <source>cannot open %1: it is neither a file nor a folder</source>
        <translation>%1 kann nicht geöffnet werden: weder Datei noch Ordner</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>cannot open the folder of %1: permission denied</source>
        <translation>der Ordner von %1 kann nicht geöffnet werden: Zugriff verweigert</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>--list-rule-sets goes with no other option but --null</source>
        <translation>--list-rule-sets verträgt keine andere Option außer --null</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--list-rule-sets takes no FOLDER</source>
        <translation>--list-rule-sets nimmt keinen ORDNER</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--edit goes with no other option</source>
        <translation>--edit geht mit keiner anderen Option</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>--names and --rule-set cannot go together</source>
        <translation>--names und --rule-set gehen nicht zusammen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--names takes no --sub-folders</source>
        <translation>--names nimmt kein --sub-folders</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+45"/>
        <source>--folders works only with --rule-set</source>
        <translation>--folders wirkt nur mit --rule-set</translation>
    </message>
    <message>
        <location line="-43"/>
        <source>--names needs a file of new names, or - for standard input</source>
        <translation>--names braucht eine Datei mit neuen Namen, oder - für die Standardeingabe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--names takes exactly one FOLDER</source>
        <translation>--names nimmt genau einen ORDNER</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>--rule-set needs the name of a saved rule set</source>
        <translation>--rule-set braucht den Namen eines gespeicherten Regelsatzes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--rule-set takes a FOLDER or FILE...</source>
        <translation>--rule-set nimmt einen ORDNER oder DATEI...</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>--apply works only with --rule-set or --names</source>
        <translation>--apply wirkt nur mit --rule-set oder --names</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--sub-folders works only with --rule-set</source>
        <translation>--sub-folders wirkt nur mit --rule-set</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--null works only with --rule-set, --names or --list-rule-sets</source>
        <translation>--null wirkt nur mit --rule-set, --names oder --list-rule-sets</translation>
    </message>
    <message>
        <location line="-188"/>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <location filename="../src/workflow/headless.cpp" line="+265"/>
        <source>the rule set &quot;%1&quot; could not be read</source>
        <translation>der Regelsatz „%1“ konnte nicht gelesen werden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>there is no rule set named &quot;%1&quot;</source>
        <translation>es gibt keinen Regelsatz namens „%1“</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>the rule set &quot;%1&quot; has an invalid filter pattern</source>
        <translation>der Regelsatz „%1“ hat ein ungültiges Filtermuster</translation>
    </message>
    <message>
        <location line="-193"/>
        <source>cannot read the folder &apos;%1&apos;: %2</source>
        <translation>der Ordner „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%1 line(s) for %n file(s); nothing was renamed</source>
        <translation>
            <numerusform>%1 Zeile(n) für %n Datei; nichts wurde umbenannt</numerusform>
            <numerusform>%1 Zeile(n) für %n Dateien; nichts wurde umbenannt</numerusform>
        </translation>
    </message>
    <message>
        <location line="+35"/>
        <source>the rename history was damaged and is kept as %1; a new one was started</source>
        <translation>der Umbenennungsverlauf war beschädigt und wird als %1 aufbewahrt; ein neuer wurde begonnen</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>cannot read standard input: %1</source>
        <translation>die Standardeingabe kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>standard input holds more than %1 MiB: it is not read as a list of names</source>
        <translation>die Standardeingabe enthält mehr als %1 MiB: Sie wird nicht als Liste von Namen gelesen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>standard input is not a text in UTF-8: it is not read as a list of names</source>
        <translation>die Standardeingabe ist kein Text in UTF-8: Sie wird nicht als Liste von Namen gelesen</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>0 file(s) renamed.</source>
        <translation>0 Dateien umbenannt.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>cannot read &apos;%1&apos;</source>
        <translation>&apos;%1&apos; kann nicht gelesen werden</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>cannot read a sub-folder of &apos;%1&apos;: %2</source>
        <translation>ein Unterordner von „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Nothing to rename.</source>
        <translation>Nichts umzubenennen.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>lines %1 and %2 of the edited list hold the same name; nothing was renamed</source>
        <translation>die Zeilen %1 und %2 der bearbeiteten Liste enthalten denselben Namen; nichts wurde umbenannt</translation>
    </message>
    <message>
        <location line="-276"/>
        <source> Start the program to undo or keep it.</source>
        <translation> Starten Sie das Programm, um sie rückgängig zu machen oder zu behalten.</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>the rename history cannot be written (%1); nothing was renamed</source>
        <translation>der Umbenennungsverlauf kann nicht geschrieben werden (%1); nichts wurde umbenannt</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>some new names cannot be applied; nothing was renamed</source>
        <translation>einige neue Namen können nicht vergeben werden; nichts wurde umbenannt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>this file system cannot rename without risking to replace a file that appears meanwhile; nothing was renamed</source>
        <translation>dieses Dateisystem kann nicht umbenennen, ohne zu riskieren, eine inzwischen erschienene Datei zu ersetzen; nichts wurde umbenannt</translation>
    </message>
    <message>
        <location filename="../src/shell/programrun.cpp" line="+214"/>
        <source>cannot start the window&apos;s program %1: %2</source>
        <translation>das Programm des Fensters %1 kann nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message numerus="yes">
        <location filename="../src/workflow/commandreport.cpp" line="+71"/>
        <location line="+13"/>
        <source>%n file(s) renamed successfully.</source>
        <translation>
            <numerusform>%n Datei erfolgreich umbenannt.</numerusform>
            <numerusform>%n Dateien erfolgreich umbenannt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="-10"/>
        <location line="+22"/>
        <source>Unable to rename %n file(s)</source>
        <translation>
            <numerusform>%n Datei konnte nicht umbenannt werden</numerusform>
            <numerusform>%n Dateien konnten nicht umbenannt werden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="-9"/>
        <source>%n sidecar file(s) renamed with them.</source>
        <translation>
            <numerusform>%n Begleitdatei mit umbenannt.</numerusform>
            <numerusform>%n Begleitdateien mit umbenannt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n file(s) unchanged.</source>
        <translation>
            <numerusform>%n Datei unverändert.</numerusform>
            <numerusform>%n Dateien unverändert.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n file(s) skipped.</source>
        <translation>
            <numerusform>%n Datei übersprungen.</numerusform>
            <numerusform>%n Dateien übersprungen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n file(s) not tried.</source>
        <translation>
            <numerusform>%n Datei nicht versucht.</numerusform>
            <numerusform>%n Dateien nicht versucht.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+13"/>
        <source> (Show Problems...)</source>
        <translation> (Probleme anzeigen...)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>1 folder skipped</source>
        <translation>1 Ordner übersprungen</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n folders skipped</source>
        <translation>
            <numerusform>%n Ordner übersprungen</numerusform>
            <numerusform>%n Ordner übersprungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n file(s) lack a value the template needs (%1).</source>
        <translation>
            <numerusform>%n Datei fehlt ein Wert, den die Vorlage braucht (%1).</numerusform>
            <numerusform>%n Dateien fehlt ein Wert, den die Vorlage braucht (%1).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%n file(s) have no usable line in the list.</source>
        <translation>
            <numerusform>Für %n Datei hat die Liste keine brauchbare Zeile.</numerusform>
            <numerusform>Für %n Dateien hat die Liste keine brauchbare Zeile.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Nothing to rename: %1</source>
        <translation>Nichts umzubenennen: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Every other new name is the old name.</source>
        <translation>Jeder andere neue Name ist der alte.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the rename failed</source>
        <translation>das Umbenennen ist fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>its new name cannot be applied</source>
        <translation>ihr neuer Name kann nicht vergeben werden</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/workflow/outcomes.cpp" line="+61"/>
        <source>Stopped after %1 of %n files.</source>
        <translation>
            <numerusform>Nach %1 von %n Datei angehalten.</numerusform>
            <numerusform>Nach %1 von %n Dateien angehalten.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/workflow/preview.cpp" line="+105"/>
        <source>Names with several dots keep everything after the first dot as their extension (File &gt; Preferences).</source>
        <translation>Bei Namen mit mehreren Punkten ist alles nach dem ersten Punkt die Endung (Datei &gt; Einstellungen).</translation>
    </message>
    <message>
        <location line="+66"/>
        <location line="+22"/>
        <source>Generating Preview...</source>
        <translation>Vorschau wird erstellt …</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Preview stopped.</source>
        <translation>Vorschau abgebrochen.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Checking New Names...</source>
        <translation>Neue Namen werden geprüft …</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>The rows were reordered: Preview again to number them in their new order.</source>
        <translation>Die Zeilen wurden umgeordnet: Erneut „Vorschau“, um sie in der neuen Reihenfolge zu nummerieren.</translation>
    </message>
    <message>
        <location filename="../src/workflow/commandreport.cpp" line="-55"/>
        <source>Nothing to rename: every new name is the old name.</source>
        <translation>Nichts umzubenennen: Jeder neue Name ist der alte.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/workflow/preview.cpp" line="-65"/>
        <source>%n new file(s) appeared (F5 shows them).</source>
        <translation>
            <numerusform>%n neue Datei ist hinzugekommen (F5 zeigt sie).</numerusform>
            <numerusform>%n neue Dateien sind hinzugekommen (F5 zeigt sie).</numerusform>
        </translation>
    </message>
    <message>
        <location line="-96"/>
        <location line="+133"/>
        <source>Unable to generate new file name.</source>
        <translation>Der neue Dateiname kann nicht erzeugt werden.</translation>
    </message>
    <message>
        <location filename="../src/workflow/outcomes.cpp" line="+8"/>
        <source>The folder %1 has changed since it was listed.</source>
        <translation>Der Ordner %1 hat sich seit dem Einlesen geändert.</translation>
    </message>
    <message>
        <location filename="../src/workflow/filegridmodel.cpp" line="+320"/>
        <source>Undo (OK)</source>
        <translation>Rückgängig (OK)</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Rename File (OK)</source>
        <translation>Umbenannt (OK)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Undo (Error)</source>
        <translation>Rückgängig (Fehler)</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Rename File (Error)</source>
        <translation>Umbenennen (Fehler)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unchanged</source>
        <translation>Unverändert</translation>
    </message>
    <message>
        <location filename="../src/workflow/undo.cpp" line="+25"/>
        <location line="+71"/>
        <source>Undoing Rename Files...</source>
        <translation>Umbenennung wird rückgängig gemacht …</translation>
    </message>
    <message>
        <location filename="../src/workflow/outcomes.cpp" line="-15"/>
        <source>This file system cannot rename without risking to replace a file that appears meanwhile.</source>
        <translation>Dieses Dateisystem kann nicht umbenennen, ohne zu riskieren, eine inzwischen erschienene Datei zu ersetzen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rename with a check before each file instead?</source>
        <translation>Stattdessen mit einer Prüfung vor jeder Datei umbenennen?</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>renamed in its cell since the preview</source>
        <translation>seit der Vorschau in ihrer Zelle umbenannt</translation>
    </message>
    <message>
        <location filename="../src/workflow/subfolderwalk.cpp" line="+366"/>
        <source>no longer the folder that was listed</source>
        <translation>nicht mehr der Ordner, der aufgelistet wurde</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/workflow/apply.cpp" line="+552"/>
        <source>%n of the planned names cannot be applied (see the marked rows). Rename the other files?</source>
        <translation>
            <numerusform>%n geplanter Name kann nicht vergeben werden (siehe die markierte Zeile). Die übrigen Dateien umbenennen?</numerusform>
            <numerusform>%n der geplanten Namen können nicht vergeben werden (siehe die markierten Zeilen). Die übrigen Dateien umbenennen?</numerusform>
        </translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Files renamed in Sub Folders can&apos;t be undo.</source>
        <translation>In Unterordnern umbenannte Dateien lassen sich hier nicht rückgängig machen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Are sure to rename files in Sub Folders?</source>
        <translation>Sollen die Dateien in Unterordnern wirklich umbenannt werden?</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>This renames files in %n sub folder(s).</source>
        <translation>
            <numerusform>Dies benennt Dateien in %n Unterordner um.</numerusform>
            <numerusform>Dies benennt Dateien in %n Unterordnern um.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File &gt; Rename History can undo them.</source>
        <translation>Datei &gt; Umbenennungsverlauf kann sie rückgängig machen.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+35"/>
        <location line="+6"/>
        <source>Renaming Files...</source>
        <translation>Dateien werden umbenannt …</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <location filename="../src/workflow/outcomes.cpp" line="-84"/>
        <source>Unable to rename files.</source>
        <translation>Die Dateien können nicht umbenannt werden.</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Unable to undo rename files.</source>
        <translation>Die Umbenennung kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <location filename="../src/workflow/edit.cpp" line="+17"/>
        <location line="+15"/>
        <source>No folder is selected.</source>
        <translation>Kein Ordner ausgewählt.</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The new name is not a valid file name.</source>
        <translation>Der neue Name ist kein gültiger Dateiname.</translation>
    </message>
    <message>
        <location filename="../src/workflow/apply.cpp" line="-149"/>
        <location filename="../src/workflow/foldersession.cpp" line="+425"/>
        <source>Reading Folder...</source>
        <translation>Ordner wird gelesen …</translation>
    </message>
    <message>
        <location filename="../src/workflow/foldersession.cpp" line="+94"/>
        <source>Listing Files...</source>
        <translation>Dateien werden aufgelistet …</translation>
    </message>
    <message>
        <location filename="../src/workflow/apply.cpp" line="+31"/>
        <source>Renaming Files in Sub Folders... folder</source>
        <translation>Dateien in Unterordnern werden umbenannt … Ordner</translation>
    </message>
    <message>
        <location filename="../src/workflow/progress.cpp" line="+100"/>
        <source> of </source>
        <translation> von </translation>
    </message>
</context>
<context>
    <name>Conflicts</name>
    <message>
        <location filename="../src/workflow/conflicts.cpp" line="+28"/>
        <source>the new name is empty</source>
        <translation>der neue Name ist leer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; is not a file name</source>
        <translation>„%1“ ist kein Dateiname</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>holds &quot;/&quot;</source>
        <translation>enthält „/“</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>holds a NUL character</source>
        <translation>enthält ein NUL-Zeichen</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>longer than %n bytes</source>
        <translation>
            <numerusform>länger als %n Byte</numerusform>
            <numerusform>länger als %n Bytes</numerusform>
        </translation>
    </message>
    <message>
        <location line="+39"/>
        <source> already exists</source>
        <translation> existiert bereits</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>same new name as sidecar %1 of row </source>
        <translation>gleicher neuer Name wie Begleitdatei %1 von Zeile </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>same new name as row </source>
        <translation>gleicher neuer Name wie Zeile </translation>
    </message>
    <message>
        <location line="+4"/>
        <source> keeps its name (sidecar of row </source>
        <translation> behält ihren Namen (Begleitdatei von Zeile </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, which cannot be renamed)</source>
        <translation>, die nicht umbenannt werden kann)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> keeps its name (row </source>
        <translation> behält seinen Namen (Zeile </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> cannot be renamed)</source>
        <translation> kann nicht umbenannt werden)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>sidecar %1: </source>
        <translation>Begleitdatei %1: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: </source>
        <translation>%1: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>moves with row </source>
        <translation>gehört zu Zeile </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, which cannot be renamed</source>
        <translation>, die nicht umbenannt werden kann</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>starts with &quot;.&quot;: the file becomes hidden and leaves the list</source>
        <translation>beginnt mit „.“: Die Datei wird versteckt und verschwindet aus der Liste</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 no longer exists</source>
        <translation>%1 existiert nicht mehr</translation>
    </message>
    <message numerus="yes">
        <location line="+18"/>
        <source>%n conflict(s)</source>
        <translation>
            <numerusform>%n Konflikt</numerusform>
            <numerusform>%n Konflikte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DateTab</name>
    <message>
        <location filename="../src/shell/tabs/datetab.cpp" line="+53"/>
        <source>Start Fro&amp;m</source>
        <translation>Beg&amp;innen am</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>I&amp;ncrement</source>
        <translation>&amp;Erhöhen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De&amp;crement</source>
        <translation>Verri&amp;ngern</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Increment &amp;By</source>
        <translation>Erhöhen &amp;um</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+58"/>
        <source>Increment By up-down</source>
        <translation>Erhöhen um, Auf-Ab</translation>
    </message>
    <message>
        <location line="-56"/>
        <source>Peri&amp;od</source>
        <translation>Zei&amp;traum</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Part &amp;1</source>
        <translation>Teil &amp;1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Part &amp;2 </source>
        <translation>Teil &amp;2 </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Part &amp;3</source>
        <translation>Teil &amp;3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Pref&amp;ix</source>
        <translation>&amp;Präfix</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Suffix</source>
        <translation>&amp;Suffix</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Da&amp;te Source</source>
        <translation>Datu&amp;msquelle</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>Date Format</source>
        <translation>Datumsformat</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Separator 1</source>
        <translation>Trennzeichen 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Separator 2</source>
        <translation>Trennzeichen 2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Decrement By up-down</source>
        <translation>Verringern um, Auf-Ab</translation>
    </message>
</context>
<context>
    <name>EditList</name>
    <message>
        <location filename="../src/shell/editlist.cpp" line="+31"/>
        <source>; nothing was renamed</source>
        <translation>; nichts wurde umbenannt</translation>
    </message>
    <message>
        <location line="+117"/>
        <source>it names no program</source>
        <translation>sie nennt kein Programm</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it holds a command substitution, which is not run</source>
        <translation>sie enthält eine Befehlsersetzung, die nicht ausgeführt wird</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it holds an unquoted |, &amp;, ;, &lt;, &gt;, (, ), {, } or line break, which only a shell reads</source>
        <translation>sie enthält ein nicht maskiertes |, &amp;, ;, &lt;, &gt;, (, ), {, } oder einen Zeilenumbruch, die nur eine Shell liest</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a quote in it is not closed</source>
        <translation>ein Anführungszeichen darin ist nicht geschlossen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it cannot be read</source>
        <translation>sie kann nicht gelesen werden</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the editor $%1 (%2) cannot be used: %3</source>
        <translation>der Editor $%1 (%2) kann nicht verwendet werden: %3</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>cannot make a temporary folder (%1)</source>
        <translation>kein temporärer Ordner kann angelegt werden (%1)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>cannot write the list of names to %1 (%2)</source>
        <translation>die Liste der Namen kann nicht nach %1 geschrieben werden (%2)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>the editor %1 could not be started (%2)</source>
        <translation>der Editor %1 konnte nicht gestartet werden (%2)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the editor %1 ended abnormally</source>
        <translation>der Editor %1 endete nicht regulär</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the editor %1 ended with status %2</source>
        <translation>der Editor %1 endete mit Status %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the edited list cannot be read (%1)</source>
        <translation>die bearbeitete Liste kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>line %1 of the edited list cannot be unescaped</source>
        <translation>die Maskierung in Zeile %1 der bearbeiteten Liste lässt sich nicht auflösen</translation>
    </message>
</context>
<context>
    <name>FileDates</name>
    <message>
        <location filename="../src/workflow/filedates.cpp" line="+176"/>
        <source>This is no longer a regular file, so no date taken is read: its modification time is used.</source>
        <translation>Dies ist keine gewöhnliche Datei mehr, daher wird kein Aufnahmedatum gelesen: Die Änderungszeit wird verwendet.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This is a link, whose date taken is not read: its modification time is used.</source>
        <translation>Dies ist eine Verknüpfung, deren Aufnahmedatum nicht gelesen wird: Die Änderungszeit wird verwendet.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This file cannot be read (%1): its modification time is used.</source>
        <translation>Diese Datei kann nicht gelesen werden (%1): Die Änderungszeit wird verwendet.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No date taken in this file: its modification time is used.</source>
        <translation>Kein Aufnahmedatum in dieser Datei: Die Änderungszeit wird verwendet.</translation>
    </message>
</context>
<context>
    <name>FileGridModel</name>
    <message>
        <location filename="../src/workflow/filegridmodel.cpp" line="-304"/>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New File Name</source>
        <translation>Neuer Dateiname</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Extension</source>
        <translation>Endung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <location line="+571"/>
        <source>Sorted ascending</source>
        <translation>Aufsteigend sortiert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sorted descending</source>
        <translation>Absteigend sortiert</translation>
    </message>
</context>
<context>
    <name>FileOps</name>
    <message>
        <location filename="../src/base/fileops.cpp" line="+641"/>
        <source>a folder now has this name</source>
        <translation>ein Ordner trägt jetzt diesen Namen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>another file now has this name</source>
        <translation>eine andere Datei trägt jetzt diesen Namen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>this name no longer holds a file</source>
        <translation>unter diesem Namen liegt keine Datei mehr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not a valid file name</source>
        <translation>kein gültiger Dateiname</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the folder cannot be opened</source>
        <translation>der Ordner kann nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>this file system cannot rename without risking to replace a file that appears meanwhile</source>
        <translation>dieses Dateisystem kann nicht umbenennen, ohne zu riskieren, eine inzwischen erschienene Datei zu ersetzen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>another file took this name during the rename; it was renamed back to this name</source>
        <translation>eine andere Datei hat diesen Namen während des Umbenennens angenommen; sie wurde wieder in diesen Namen umbenannt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>another file took this name during the rename; it keeps the new name %1, this name being taken</source>
        <translation>eine andere Datei hat diesen Namen während des Umbenennens angenommen; sie behält den neuen Namen %1, da dieser Name vergeben ist</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a folder took this name during the rename; it was renamed back to this name</source>
        <translation>ein Ordner hat diesen Namen während des Umbenennens angenommen; er wurde wieder in diesen Namen umbenannt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a folder took this name during the rename; it keeps the new name %1, this name being taken</source>
        <translation>ein Ordner hat diesen Namen während des Umbenennens angenommen; er behält den neuen Namen %1, da dieser Name vergeben ist</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 already exists</source>
        <translation>%1 existiert bereits</translation>
    </message>
    <message>
        <location filename="../src/base/batchthread.cpp" line="+67"/>
        <source>this kernel has no Landlock</source>
        <translation>dieser Kernel hat kein Landlock</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Landlock is turned off in this kernel</source>
        <translation>Landlock ist in diesem Kernel abgeschaltet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Landlock is not allowed here (%1)</source>
        <translation>Landlock ist hier nicht erlaubt (%1)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Renames cannot be kept from folders by the kernel here: %1. Each file is looked at right before its rename instead.</source>
        <translation>Der Kernel kann Ordner hier nicht vor dem Umbenennen schützen: %1. Stattdessen wird jede Datei unmittelbar vor ihrer Umbenennung geprüft.</translation>
    </message>
</context>
<context>
    <name>FolderTreeView</name>
    <message>
        <location filename="../src/shell/foldertreeview.cpp" line="+11"/>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>GeneralTab</name>
    <message>
        <location filename="../src/shell/tabs/generaltab.cpp" line="+33"/>
        <source>&amp;Convert File Name to</source>
        <translation>Dateinamen &amp;umwandeln in</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Convert Ex&amp;tension to</source>
        <translation>Endung umwandeln &amp;in</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Re&amp;move Extension</source>
        <translation>Endung &amp;entfernen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reverse File &amp;Name</source>
        <translation>Da&amp;teinamen umkehren</translation>
    </message>
</context>
<context>
    <name>GlobalSettings</name>
    <message>
        <location filename="../src/settings/globalsettings.cpp" line="+84"/>
        <source>The settings file is larger than %1 MB.</source>
        <translation>Die Einstellungsdatei ist größer als %1 MB.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The value of %1 is not a number.</source>
        <translation>Der Wert von %1 ist keine Zahl.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The value of %1 is out of range.</source>
        <translation>Der Wert von %1 liegt außerhalb des gültigen Bereichs.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There is not enough memory to read the settings file.</source>
        <translation>Es ist nicht genug Speicher vorhanden, um die Einstellungsdatei zu lesen.</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Error occured while reading setting parameters.</source>
        <translation>Beim Lesen der Einstellungen ist ein Fehler aufgetreten.</translation>
    </message>
</context>
<context>
    <name>GridStyles</name>
    <message>
        <location filename="../src/shell/dialogs/dlgpreferences.cpp" line="+41"/>
        <source>Flat</source>
        <translation>Flach</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inset</source>
        <translation>Vertieft</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Raised</source>
        <translation>Erhaben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flat Horizontal</source>
        <translation>Flach, waagerecht</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Inset Horizontal</source>
        <translation>Vertieft, waagerecht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Raised Horizontal</source>
        <translation>Erhaben, waagerecht</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Flat Vertical</source>
        <translation>Flach, senkrecht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inset Vertical</source>
        <translation>Vertieft, senkrecht</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Raised Vertical</source>
        <translation>Erhaben, senkrecht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Explorer</source>
        <translation>Explorer</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Excel</source>
        <translation>Tabelle</translation>
    </message>
</context>
<context>
    <name>GridText</name>
    <message>
        <location filename="../src/workflow/gridtext.cpp" line="+77"/>
        <source>KB</source>
        <extracomment>The unit of the grid&apos;s Size column: kilobytes</extracomment>
        <translation>KB</translation>
    </message>
</context>
<context>
    <name>HelpActions</name>
    <message>
        <location filename="../src/shell/modglobal.cpp" line="+122"/>
        <source>Unable to open the Internet Support Page.</source>
        <translation>Die Support-Seite im Internet kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No web browser could be started for %1. Open that address in a browser.</source>
        <translation>Für %1 konnte kein Webbrowser gestartet werden. Öffnen Sie diese Adresse in einem Browser.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+6"/>
        <source>Unable to open the problem report.</source>
        <translation>Der Fehlerbericht kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>The report form %1 cannot be read. Write to %2 instead.</source>
        <translation>Das Berichtsformular %1 kann nicht gelesen werden. Schreiben Sie stattdessen an %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No mail program could be started. Write to %1, answering the questions of %2.</source>
        <translation>Es konnte kein E-Mail-Programm gestartet werden. Schreiben Sie an %1 und beantworten Sie die Fragen aus %2.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+5"/>
        <source>Unable to open Torvane Help.</source>
        <translation>Die Torvane-Hilfe kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>The help page %1 is missing.</source>
        <translation>Die Hilfeseite %1 fehlt.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No web browser could be started for %1. Open that file in a browser.</source>
        <translation>Für %1 konnte kein Webbrowser gestartet werden. Öffnen Sie diese Datei in einem Browser.</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>The damaged rename history was moved to %1.</source>
        <translation>Der beschädigte Umbenennungsverlauf wurde nach %1 verschoben.</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <location filename="../src/workflow/history/batchjournal.cpp" line="+156"/>
        <source>The rename history cannot be written (%1). Rename without history?</source>
        <translation>Der Umbenennungsverlauf kann nicht geschrieben werden (%1). Ohne Verlauf umbenennen?</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>the folder cannot be read: </source>
        <translation>der Ordner kann nicht gelesen werden: </translation>
    </message>
    <message>
        <location filename="../src/workflow/history/folderbatch.cpp" line="+44"/>
        <source>The rename history could not record the end of this batch.</source>
        <translation>Der Umbenennungsverlauf konnte das Ende dieses Vorgangs nicht vermerken.</translation>
    </message>
    <message>
        <location filename="../src/workflow/history/historyundo.cpp" line="+32"/>
        <source>The folder %1 is not the folder this batch renamed in: it has been replaced or removed since. Nothing was renamed.</source>
        <translation>Der Ordner %1 ist nicht der Ordner, in dem dieser Vorgang umbenannt hat: Er wurde inzwischen ersetzt oder entfernt. Nichts wurde umbenannt.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This batch is still running in another window of the program.</source>
        <translation>Dieser Vorgang läuft noch in einem anderen Fenster des Programms.</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>old name taken</source>
        <translation>alter Name vergeben</translation>
    </message>
    <message>
        <location line="+159"/>
        <source>The rename in %1 had finished; its end is now recorded in the history.</source>
        <translation>Die Umbenennung in %1 war abgeschlossen; ihr Ende ist nun im Verlauf vermerkt.</translation>
    </message>
    <message>
        <location line="+215"/>
        <source>This batch is no longer in the rename history.</source>
        <translation>Dieser Vorgang ist nicht mehr im Umbenennungsverlauf.</translation>
    </message>
    <message>
        <location line="-83"/>
        <source>This batch has already been undone (by the batch of %1).</source>
        <translation>Dieser Vorgang wurde bereits rückgängig gemacht (durch den Vorgang vom %1).</translation>
    </message>
    <message numerus="yes">
        <location line="-125"/>
        <source>The last rename in %1 stopped after %2 of %n files.</source>
        <translation>
            <numerusform>Die letzte Umbenennung in %1 brach nach %2 von %n Datei ab.</numerusform>
            <numerusform>Die letzte Umbenennung in %1 brach nach %2 von %n Dateien ab.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+126"/>
        <location line="+11"/>
        <source>a later time</source>
        <translation>einem späteren Zeitpunkt</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The batch of %1 renamed the same files later in this folder. Undo it first.</source>
        <translation>Der Vorgang vom %1 hat dieselben Dateien später in diesem Ordner umbenannt. Machen Sie ihn zuerst rückgängig.</translation>
    </message>
    <message numerus="yes">
        <location line="+140"/>
        <source>%n file(s) renamed back.</source>
        <translation>
            <numerusform>%n Datei zurückbenannt.</numerusform>
            <numerusform>%n Dateien zurückbenannt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source> %n file(s) left alone:</source>
        <translation>
            <numerusform> %n Datei unverändert gelassen:</numerusform>
            <numerusform> %n Dateien unverändert gelassen:</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/workflow/history/journal.cpp" line="+345"/>
        <source>cannot move the damaged %1 aside: %2</source>
        <translation>die beschädigte Datei %1 kann nicht beiseitegelegt werden: %2</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The rename history %1 is a link; it is not used.</source>
        <translation>Der Umbenennungsverlauf %1 ist eine Verknüpfung; er wird nicht verwendet.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The rename history %1 belongs to another user; it is not used.</source>
        <translation>Der Umbenennungsverlauf %1 gehört einem anderen Benutzer; er wird nicht verwendet.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The rename history %1 is not a regular file; it is not used.</source>
        <translation>Der Umbenennungsverlauf %1 ist keine gewöhnliche Datei; er wird nicht verwendet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The rename history %1 is not a folder; it is not used.</source>
        <translation>Der Umbenennungsverlauf %1 ist kein Ordner; er wird nicht verwendet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The rename history %1 cannot be examined; it is not used.</source>
        <translation>Der Umbenennungsverlauf %1 kann nicht geprüft werden; er wird nicht verwendet.</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+40"/>
        <location line="+4"/>
        <source>cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>cannot create %1</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>cannot create %1: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>cannot resolve %1</source>
        <translation>%1 kann nicht aufgelöst werden</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>%1 was replaced while it was opened</source>
        <translation>%1 wurde beim Öffnen ersetzt</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>cannot read the history&apos;s columns</source>
        <translation>die Spalten des Verlaufs können nicht gelesen werden</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+8"/>
        <location line="+5"/>
        <source>cannot prune</source>
        <translation>alte Einträge können nicht entfernt werden</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>the history is not open</source>
        <translation>der Verlauf ist nicht geöffnet</translation>
    </message>
    <message>
        <location filename="../src/workflow/historycommands.cpp" line="+52"/>
        <source>Nothing to put back: every file already has its old name.</source>
        <translation>Nichts zurückzusetzen: Jede Datei hat schon ihren alten Namen.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message numerus="yes">
        <location line="+27"/>
        <source>Undo the renaming of %n file(s) in %1 and its sub-folders?</source>
        <translation>
            <numerusform>Die Umbenennung von %n Datei in %1 und seinen Unterordnern rückgängig machen?</numerusform>
            <numerusform>Die Umbenennung von %n Dateien in %1 und seinen Unterordnern rückgängig machen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>Undo the renaming of %n file(s) in %1?</source>
        <translation>
            <numerusform>Die Umbenennung von %n Datei in %1 rückgängig machen?</numerusform>
            <numerusform>Die Umbenennung von %n Dateien in %1 rückgängig machen?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HistoryModel</name>
    <message>
        <location filename="../src/workflow/history/historymodel.cpp" line="+163"/>
        <source>%1 and its sub-folders</source>
        <translation>%1 und Unterordner</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>? of %1</source>
        <translation>? von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Running or cut off</source>
        <translation>Läuft oder abgebrochen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Batch</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>From</source>
        <translation>Herkunft</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rule Tab</source>
        <translation>Regel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Files Renamed</source>
        <translation>Umbenannte Dateien</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ended</source>
        <translation>Ende</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Undone</source>
        <translation>Rückgängig gemacht</translation>
    </message>
</context>
<context>
    <name>HistoryWords</name>
    <message>
        <location line="-69"/>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edit</source>
        <translation>Bearbeitung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sub-folder</source>
        <translation>Unterordner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recovery</source>
        <translation>Wiederherstellung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>History undo</source>
        <translation>Rückgängig aus dem Verlauf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Command line</source>
        <translation>Befehlszeile</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finished</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interrupted</source>
        <translation>Unterbrochen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit list</source>
        <translation>Listenbearbeitung</translation>
    </message>
</context>
<context>
    <name>InsertDeleteTab</name>
    <message>
        <location filename="../src/shell/tabs/insertdeletetab.cpp" line="+28"/>
        <source>&amp;Insert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dele&amp;te</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>*In&amp;sert </source>
        <translation>*&amp;Text </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>At &amp;Character Position</source>
        <translation>An Zeichen&amp;position</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>At Character Position up-down</source>
        <translation>An Zeichenposition, Auf-Ab</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fr&amp;om Character Position</source>
        <translation>Ab Zeichenpos&amp;ition</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Number of Characters</source>
        <translation>A&amp;nzahl der Zeichen</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>From Character Position up-down</source>
        <translation>Ab Zeichenposition, Auf-Ab</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Number of Characters up-down</source>
        <translation>Anzahl der Zeichen, Auf-Ab</translation>
    </message>
</context>
<context>
    <name>ListTab</name>
    <message>
        <location filename="../src/shell/tabs/listtab.cpp" line="+25"/>
        <source>&amp;New Names</source>
        <translation>Ne&amp;ue Namen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lines &amp;include the extension</source>
        <translation>Zeilen enthalten die &amp;Endung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Copy Old Names</source>
        <translation>Alte &amp;Namen übernehmen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>L&amp;oad...</source>
        <translation>&amp;Laden...</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Text Files|*.txt|All Files|*</source>
        <translation>Textdateien|*.txt|Alle Dateien|*</translation>
    </message>
</context>
<context>
    <name>MainStatusBar</name>
    <message>
        <location filename="../src/shell/mainstatusbar.cpp" line="+35"/>
        <source>Show Problems...</source>
        <translation>Probleme anzeigen …</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lists the files the last batch left alone, with why</source>
        <translation>Listet die Dateien, die der letzte Durchgang nicht umbenannt hat, mit dem Grund</translation>
    </message>
</context>
<context>
    <name>NameList</name>
    <message>
        <location filename="../src/workflow/namelist.cpp" line="+57"/>
        <source>Unable to read &quot;%1&quot;.</source>
        <translation>„%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&quot;%1&quot; is larger than %2 MiB: it is not read as a list of names.</source>
        <translation>„%1“ ist größer als %2 MiB und wird nicht als Namensliste gelesen.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>&quot;%1&quot; is not a file.</source>
        <translation>„%1“ ist keine Datei.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>&quot;%1&quot; is not a text in UTF-8: it is not read as a list of names.</source>
        <translation>„%1“ ist kein Text in UTF-8 und wird nicht als Namensliste gelesen.</translation>
    </message>
</context>
<context>
    <name>PrefixSuffixTab</name>
    <message>
        <location filename="../src/shell/tabs/prefixsuffixtab.cpp" line="+14"/>
        <source>Pref&amp;ix</source>
        <translation>&amp;Präfix</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Suffix</source>
        <translation>&amp;Suffix</translation>
    </message>
</context>
<context>
    <name>RegularExpression</name>
    <message>
        <location filename="../src/rules/regexreplace.cpp" line="+55"/>
        <source>The regular expression is not valid: %1 at position %2.</source>
        <translation>Der reguläre Ausdruck ist ungültig: %1 an Position %2.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>The replacement refers to the group %1, which the regular expression does not have.</source>
        <translation>Die Ersetzung bezieht sich auf die Gruppe %1, die der reguläre Ausdruck nicht enthält.</translation>
    </message>
</context>
<context>
    <name>ReplaceRemoveTab</name>
    <message>
        <location filename="../src/shell/tabs/replaceremovetab.cpp" line="+19"/>
        <source>Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Re&amp;move</source>
        <translation>En&amp;tfernen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>*&amp;This</source>
        <translation>*Suchte&amp;xt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;With</source>
        <translation>Er&amp;setzen durch</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Case Sensitive</source>
        <translation>Gr&amp;oß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All &amp;Occurance</source>
        <translation>A&amp;lle Vorkommen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Include Extension</source>
        <translation>Endung e&amp;inbeziehen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Start on Occurance</source>
        <translation>Ab Vorko&amp;mmen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Occurance Cou&amp;nt</source>
        <translation>A&amp;nzahl Vorkommen</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Re&amp;gular Expression</source>
        <translation>Regulärer A&amp;usdruck</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start on Occurance up-down</source>
        <translation>Ab Vorkommen, Auf-Ab</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Occurance Count up-down</source>
        <translation>Anzahl Vorkommen, Auf-Ab</translation>
    </message>
</context>
<context>
    <name>RuleControls</name>
    <message>
        <location filename="../src/workflow/rulecontrols.cpp" line="+144"/>
        <source>&quot;%1&quot; is not a date source.</source>
        <translation>„%1“ ist keine Datumsquelle.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Insert String must be entered.</source>
        <translation>Der einzufügende Text muss eingegeben werden.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Replace this text must be entered.</source>
        <translation>Der zu ersetzende Text muss eingegeben werden.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Template must be entered.</source>
        <translation>Die Vorlage muss eingegeben werden.</translation>
    </message>
</context>
<context>
    <name>RuleRun</name>
    <message>
        <location filename="../src/workflow/rulerun.cpp" line="+21"/>
        <source>%1 lines for %2 checked files.</source>
        <translation>%1 Zeilen für %2 markierte Dateien.</translation>
    </message>
</context>
<context>
    <name>RuleSets</name>
    <message>
        <location filename="../src/workflow/rulesets.cpp" line="+188"/>
        <source>&quot;%1&quot; is not a value of %2.</source>
        <translation>„%1“ ist kein Wert von %2.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&quot;%1&quot; is not a key of the tab %2.</source>
        <translation>„%1“ ist kein Schlüssel des Reiters %2.</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>A rule set needs a name.</source>
        <translation>Ein Regelsatz braucht einen Namen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A rule set name cannot start with &quot;;&quot; or &quot;#&quot;.</source>
        <translation>Der Name eines Regelsatzes darf nicht mit „;“ oder „#“ beginnen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A rule set name cannot hold &quot;[&quot;, &quot;]&quot; or a line break.</source>
        <translation>Der Name eines Regelsatzes darf weder „[“ noch „]“ noch einen Zeilenumbruch enthalten.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>These rule sets could not be read and were skipped: %1.</source>
        <translation>Diese Regelsätze konnten nicht gelesen werden und wurden übersprungen: %1.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;%1&quot; cannot be written.</source>
        <translation>„%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Rule set &amp;name:</source>
        <translation>&amp;Name des Regelsatzes:</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>&amp;Rule set to delete:</source>
        <translation>Zu &amp;löschender Regelsatz:</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>Save Rule Set</source>
        <translation>Regelsatz speichern</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>A rule set named &quot;%1&quot; already exists.</source>
        <translation>Ein Regelsatz namens „%1“ existiert bereits.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want to replace it?</source>
        <translation>Möchten Sie ihn ersetzen?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Unable to save the rule set.</source>
        <translation>Der Regelsatz kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>There is no rule set named &quot;%1&quot;.</source>
        <translation>Es gibt keinen Regelsatz namens „%1“.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>No rule set has been saved.</source>
        <translation>Es wurde noch kein Regelsatz gespeichert.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete Rule Set</source>
        <translation>Regelsatz löschen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unable to delete the rule set.</source>
        <translation>Der Regelsatz kann nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>RuleSteps</name>
    <message numerus="yes">
        <location filename="../src/rules/rulesteps.cpp" line="+16"/>
        <source>No sequence value within the limits was found in %n steps.</source>
        <translation>
            <numerusform>In %n Schritt wurde kein Folgewert innerhalb der Grenzen gefunden.</numerusform>
            <numerusform>In %n Schritten wurde kein Folgewert innerhalb der Grenzen gefunden.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Overflow: the sequence value lies outside the decimal range.</source>
        <translation>Überlauf: Der Folgewert liegt außerhalb des Dezimalbereichs.</translation>
    </message>
    <message>
        <location line="+65"/>
        <location line="+5"/>
        <source>The position %1 is less than 1.</source>
        <translation>Die Position %1 ist kleiner als 1.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>The regular expression is too complex for %1.</source>
        <translation>Der reguläre Ausdruck ist für %1 zu komplex.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The files&apos; own dates were not read.</source>
        <translation>Die Datumsangaben der Dateien wurden nicht gelesen.</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+36"/>
        <source>The date lies outside 1 January 100 to 31 December 9999.</source>
        <translation>Das Datum liegt außerhalb des Bereichs 1. Januar 100 bis 31. Dezember 9999.</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>No date could be read for the file &quot;%1&quot;.</source>
        <translation>Für die Datei „%1“ konnte kein Datum gelesen werden.</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The files&apos; own values were not read.</source>
        <translation>Die Werte der Dateien wurden nicht gelesen.</translation>
    </message>
    <message>
        <location line="+151"/>
        <source>Overflow: the counter leaves the range of whole numbers.</source>
        <translation>Überlauf: Der Zähler verlässt den Bereich der ganzen Zahlen.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>no line for this file</source>
        <translation>keine Zeile für diese Datei</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>line %1 is empty</source>
        <translation>Zeile %1 ist leer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>line %1 holds &quot;/&quot;</source>
        <translation>Zeile %1 enthält „/“</translation>
    </message>
</context>
<context>
    <name>RuleTab</name>
    <message>
        <location filename="../src/shell/tabs/ruletab.cpp" line="+129"/>
        <source>Increment &amp;By</source>
        <translation>Erhöhen &amp;um</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Decrement &amp;By</source>
        <translation>Verringern &amp;um</translation>
    </message>
</context>
<context>
    <name>RuleTabs</name>
    <message>
        <location filename="../src/workflow/rulecontrols.cpp" line="-189"/>
        <source>AlphaNumeric</source>
        <translation>Alphanumerisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Insert/Delete</source>
        <translation>Einfügen/Löschen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace/Remove</source>
        <translation>Ersetzen/Entfernen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prefix/Suffix</source>
        <translation>Präfix/Suffix</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>List</source>
        <translation>Liste</translation>
    </message>
</context>
<context>
    <name>Rules</name>
    <message>
        <location filename="../src/rules/generators.cpp" line="+20"/>
        <source>Unable to generate new file name.</source>
        <translation>Der neue Dateiname kann nicht erzeugt werden.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Unable to rename sub folder files.</source>
        <translation>Die Dateien der Unterordner können nicht umbenannt werden.</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Out of memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <location line="+148"/>
        <source>The List rule names the checked files of this folder only: it renames no files in sub folders.</source>
        <translation>Die Regel „Liste“ benennt nur die markierten Dateien dieses Ordners: Sie benennt keine Dateien in Unterordnern um.</translation>
    </message>
</context>
<context>
    <name>SafeNames</name>
    <message>
        <location filename="../src/rules/safenames.cpp" line="+142"/>
        <source>the control character U+%1 is not allowed on this file system</source>
        <translation>das Steuerzeichen U+%1 ist auf diesem Dateisystem nicht erlaubt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&apos;%1&apos; is not allowed on this file system</source>
        <translation>&apos;%1&apos; ist auf diesem Dateisystem nicht erlaubt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a name may not end in a dot or a space here</source>
        <translation>ein Name darf hier nicht auf einen Punkt oder ein Leerzeichen enden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is a reserved name here</source>
        <translation>%1 ist hier ein reservierter Name</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>longer than %1 characters here</source>
        <translation>länger als %1 Zeichen für dieses Dateisystem</translation>
    </message>
</context>
<context>
    <name>SelectionStepsRow</name>
    <message>
        <location filename="../src/shell/selectionstepsrow.cpp" line="+20"/>
        <source>Selection Steps</source>
        <translation>Auswahls&amp;chritte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Selection steps up-down</source>
        <translation>Auswahlschritte, Auf-Ab</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start From</source>
        <translation>Be&amp;ginnen bei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Start from up-down</source>
        <translation>Beginnen bei, Auf-Ab</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move selected rows</source>
        <translation>Ausgewählte Zeilen verschieben</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move the checked rows up (Alt+Up in the file list)</source>
        <translation>Die markierten Zeilen nach oben verschieben (Alt+Hoch in der Dateiliste)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move the checked rows down (Alt+Down in the file list)</source>
        <translation>Die markierten Zeilen nach unten verschieben (Alt+Runter in der Dateiliste)</translation>
    </message>
</context>
<context>
    <name>Sequences</name>
    <message>
        <location filename="../src/rules/sequences.cpp" line="+33"/>
        <source>Invalid character code %1.</source>
        <translation>Ungültiger Zeichencode %1.</translation>
    </message>
    <message numerus="yes">
        <location line="+12"/>
        <source>The sequence value is longer than %n characters.</source>
        <translation>
            <numerusform>Der Folgewert ist länger als %n Zeichen.</numerusform>
            <numerusform>Der Folgewert ist länger als %n Zeichen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Sidecars</name>
    <message>
        <location filename="../src/workflow/sidecars.cpp" line="+126"/>
        <source>+1 sidecar</source>
        <translation>+1 Begleitdatei</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>+%n sidecars</source>
        <translation>
            <numerusform>+%n Begleitdatei</numerusform>
            <numerusform>+%n Begleitdateien</numerusform>
        </translation>
    </message>
    <message>
        <location line="+251"/>
        <source>Takes its new base name from %1, the first of its name in the list.</source>
        <translation>Erhält den neuen Namen ohne Endung von %1, der ersten Datei dieses Namens in der Liste.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1 goes with %2, the first of its files in the list.</source>
        <translation>%1 gehört zu %2, der ersten ihrer Dateien in der Liste.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 also matches %2: it goes with this file, the first in the list.</source>
        <translation>%1 passt auch zu %2: Sie gehört zu dieser Datei, der ersten in der Liste.</translation>
    </message>
    <message numerus="yes">
        <location line="+12"/>
        <source>%n sidecar file(s) move with their files.</source>
        <translation>
            <numerusform>%n Begleitdatei wird mit ihrer Datei umbenannt.</numerusform>
            <numerusform>%n Begleitdateien werden mit ihren Dateien umbenannt.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+58"/>
        <source>sidecar %1: %2</source>
        <translation>Begleitdatei %1: %2</translation>
    </message>
</context>
<context>
    <name>Template</name>
    <message>
        <location filename="../src/rules/nametemplate.cpp" line="+186"/>
        <source>Single ] at position %1 (write ]] for a bracket).</source>
        <translation>Einzelnes ] an Position %1 (]] schreiben für eine Klammer).</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Unclosed [ at position %1 (write [[ for a bracket).</source>
        <translation>Nicht geschlossenes [ an Position %1 ([[ schreiben für eine Klammer).</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Unknown token [%1] at position %2.</source>
        <translation>Unbekannter Platzhalter [%1] an Position %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Only values can fall back: [%1] in [%2] at position %3.</source>
        <translation>Nur Werte erlauben Ausweichwerte: [%1] in [%2] an Position %3.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Bad parameter &quot;&quot; in [%1] at position %2.</source>
        <translation>Ungültiger Parameter „“ in [%1] an Position %2.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Bad parameter &quot;%1&quot; in [%2] at position %3.</source>
        <translation>Ungültiger Parameter „%1“ in [%2] an Position %3.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Unknown modifier |%1 in [%2] at position %3.</source>
        <translation>Unbekannter Modifikator |%1 in [%2] an Position %3.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>the old name without its extension</source>
        <translation>der alte Name ohne Endung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3 characters of the old name from the 1st on</source>
        <translation>3 Zeichen des alten Namens ab dem 1.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the old extension; with it the template makes the whole name</source>
        <translation>die alte Endung; mit ihr bildet die Vorlage den ganzen Namen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the name of the file&apos;s folder</source>
        <translation>der Name des Ordners der Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a counter from 1 in steps of 1, 3 digits</source>
        <translation>ein Zähler ab 1 in Schritten von 1, 3 Stellen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a counter that starts again in each folder</source>
        <translation>ein Zähler, der in jedem Ordner neu beginnt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a counter that starts again when the rest of the name changes</source>
        <translation>ein Zähler, der neu beginnt, wenn sich der Rest des Namens ändert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the date the file was last changed</source>
        <translation>das Datum der letzten Änderung der Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the date a photo was taken</source>
        <translation>das Aufnahmedatum eines Fotos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the date taken, else the date last changed</source>
        <translation>das Aufnahmedatum, sonst das Datum der letzten Änderung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the camera&apos;s maker</source>
        <translation>der Hersteller der Kamera</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the camera&apos;s model</source>
        <translation>das Modell der Kamera</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an image&apos;s width in pixels</source>
        <translation>die Breite eines Bildes in Pixeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an image&apos;s height in pixels</source>
        <translation>die Höhe eines Bildes in Pixeln</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the artist of a song</source>
        <translation>der Interpret eines Stücks</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the album of a song</source>
        <translation>das Album eines Stücks</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the title of a song</source>
        <translation>der Titel eines Stücks</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the artist, else the title</source>
        <translation>der Interpret, sonst der Titel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the genre of a song</source>
        <translation>das Genre eines Stücks</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the year of a song</source>
        <translation>das Jahr eines Stücks</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the track number of a song, 2 digits</source>
        <translation>die Titelnummer eines Stücks, 2 Stellen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the disc number of a song</source>
        <translation>die CD-Nummer eines Stücks</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the folder has no name</source>
        <translation>der Ordner hat keinen Namen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no modification time for this file</source>
        <translation>kein Änderungszeitpunkt für diese Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no date taken in this file</source>
        <translation>kein Aufnahmedatum in dieser Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no camera make in this file</source>
        <translation>kein Kamerahersteller in dieser Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no camera model in this file</source>
        <translation>kein Kameramodell in dieser Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not an image</source>
        <translation>kein Bild</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Artist tag in this file</source>
        <translation>kein Interpret-Tag in dieser Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Album tag in this file</source>
        <translation>kein Album-Tag in dieser Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Title tag in this file</source>
        <translation>kein Titel-Tag in dieser Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Genre tag in this file</source>
        <translation>kein Genre-Tag in dieser Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Year tag in this file</source>
        <translation>kein Jahr-Tag in dieser Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Track tag in this file</source>
        <translation>kein Titelnummer-Tag in dieser Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Disc tag in this file</source>
        <translation>kein CD-Nummer-Tag in dieser Datei</translation>
    </message>
</context>
<context>
    <name>TemplateTab</name>
    <message>
        <location filename="../src/shell/tabs/templatetab.cpp" line="+24"/>
        <source>Template</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>&amp;Template</source>
        <translation>V&amp;orlage</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Insert Token</source>
        <translation>&amp;Platzhalter einfügen</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>[Token:parameters|modifier], fallbacks [Artist?Title], [[ ]] for brackets; with [Ext] the template makes the whole name. &lt;a href=&quot;%1&quot;&gt;Help&lt;/a&gt;</source>
        <translation>[Platzhalter:Parameter|Modifikator], Ausweichwerte [Artist?Title], [[ ]] für Klammern; mit [Ext] bildet die Vorlage den ganzen Namen. &lt;a href=&quot;%1&quot;&gt;Hilfe&lt;/a&gt;</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Template syntax</source>
        <translation>Syntax der Vorlage</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>TextConversion</name>
    <message>
        <location filename="../src/rules/textconv.cpp" line="+63"/>
        <source>Overflow: the result lies outside -32768 to 32767.</source>
        <translation>Überlauf: Das Ergebnis liegt außerhalb von -32768 bis 32767.</translation>
    </message>
</context>
<context>
    <name>UpDown</name>
    <message>
        <location filename="../src/shell/widgets/updown.cpp" line="+75"/>
        <source>up</source>
        <translation>hoch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>down</source>
        <translation>runter</translation>
    </message>
</context>
<context>
    <name>dlgAbout</name>
    <message>
        <location filename="../src/shell/dlgabout.cpp" line="+54"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Renames many files at once.
Copyright © Torvane Software.</source>
        <translation>Benennt viele Dateien auf einmal um.
Copyright © Torvane Software.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Warning: this computer program is protected by copyright law and international treaties. Unauthorized reproduction or distribution of this program, or any portion of it, may result in severe civil and criminal penalties.</source>
        <translation>Warnung: Dieses Computerprogramm ist durch Urheberrecht und internationale Verträge geschützt. Unbefugte Vervielfältigung oder Verbreitung dieses Programms oder eines Teils davon kann schwere zivil- und strafrechtliche Folgen haben.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Support: support@torvane.example.org
Web site: https://torvane.example.org/</source>
        <translation>Support: support@torvane.example.org
Webseite: https://torvane.example.org/</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminformationen …</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Systeminformationen sind derzeit nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>dlgPreferences</name>
    <message>
        <location filename="../src/shell/dialogs/dlgpreferences.cpp" line="+37"/>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Grid Settings</source>
        <translation>Dateiliste</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Choose background picture</source>
        <translation>Hintergrundbild auswählen</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Choose fore color</source>
        <translation>Textfarbe auswählen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose back color</source>
        <translation>Hintergrundfarbe auswählen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose fore color of the selection</source>
        <translation>Textfarbe der Auswahl auswählen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose back color of the selection</source>
        <translation>Hintergrundfarbe der Auswahl auswählen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose line color</source>
        <translation>Linienfarbe auswählen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>General Settings</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <location line="-49"/>
        <source>&amp;BackGround Picture</source>
        <translation>&amp;Hintergrundbild</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Line Style</source>
        <translation>&amp;Linienstil</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Fore Color</source>
        <translation>&amp;Textfarbe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bac&amp;k Color</source>
        <translation>Hinter&amp;grundfarbe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fore Colo&amp;r Selection</source>
        <translation>Te&amp;xtfarbe der Auswahl</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Back Color Selec&amp;tion</source>
        <translation>Hintergrundfarbe der Aus&amp;wahl</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>L&amp;ine Color</source>
        <translation>Linien&amp;farbe</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>&amp;Apply In Sub Folder (File &gt; Rename History can undo it)</source>
        <translation>In &amp;Unterordnern anwenden (Datei &gt; Umbenennungsverlauf macht es rückgängig)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Preview While Typing</source>
        <translation>&amp;Vorschau während der Eingabe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E&amp;xtension after the last dot</source>
        <translation>&amp;Endung nach dem letzten Punkt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Make &amp;new names safe for Windows and memory cards</source>
        <translation>Neue Namen für Windows und Speicherkarten taugl&amp;ich machen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>N&amp;umber new names that come out the same</source>
        <translation>Gleiche neue Namen du&amp;rchnummerieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rename si&amp;decar files with their file</source>
        <translation>Begleit&amp;dateien mit ihrer Datei umbenennen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sidecar &amp;extensions</source>
        <translation>Endu&amp;ngen der Begleitdateien</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Keep files with the same na&amp;me together</source>
        <translation>Dateien gleichen Na&amp;mens zusammenhalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Show the splash window at start</source>
        <translation>&amp;Begrüßungsfenster beim Start anzeigen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Choose startup folder</source>
        <translation>Startordner auswählen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Startup Folder</source>
        <translation>Startordner</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Saved in %1</source>
        <translation>Gespeichert in %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Settings file</source>
        <translation>Einstellungsdatei</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Bitmap Image|*.bmp|JPEG Image|*.jpg|GIF Image|*.gif</source>
        <translation>Bitmap-Bild|*.bmp|JPEG-Bild|*.jpg|GIF-Bild|*.gif</translation>
    </message>
</context>
<context>
    <name>dlgProblems</name>
    <message>
        <location filename="../src/shell/dlgproblems.cpp" line="+23"/>
        <location line="+7"/>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>&amp;Not renamed, and why:</source>
        <translation>&amp;Nicht umbenannt, und warum:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>(the whole folder)</source>
        <translation>(der ganze Ordner)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Copies the selected lines, or every line, as text</source>
        <translation>Kopiert die gewählten Zeilen, oder alle, als Text</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C&amp;lose</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>dlgSettings</name>
    <message>
        <location filename="../src/shell/dialogs/dlgsettings.cpp" line="+65"/>
        <source>Settings</source>
        <translation>Wertebereich</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Numeric minimum</source>
        <translation>Numerisches Minimum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Numeric maximum</source>
        <translation>Numerisches Maximum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alphabetic minimum</source>
        <translation>Alphabetisches Minimum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alphabetic maximum</source>
        <translation>Alphabetisches Maximum</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Numeric</source>
        <translation>Numerisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>M&amp;inimum</source>
        <translation>M&amp;inimum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>M&amp;aximum</source>
        <translation>Ma&amp;ximum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alphabetic</source>
        <translation>Alphabetisch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mi&amp;nimum</source>
        <translation>Mi&amp;nimum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ma&amp;ximum</source>
        <translation>Maxi&amp;mum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Minimum Numeric value must be entered.</source>
        <translation>Der numerische Mindestwert muss eingegeben werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maximum Numeric value must be entered.</source>
        <translation>Der numerische Höchstwert muss eingegeben werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Minimum Alphabetic value must be entered.</source>
        <translation>Der alphabetische Mindestwert muss eingegeben werden.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maximum Alphabetic value must be entered.</source>
        <translation>Der alphabetische Höchstwert muss eingegeben werden.</translation>
    </message>
</context>
<context>
    <name>frmHistory</name>
    <message>
        <location filename="../src/shell/frmhistory.cpp" line="+44"/>
        <source>Rename History</source>
        <translation>Umbenennungsverlauf</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Batches, newest first:</source>
        <translation>&amp;Vorgänge, neueste zuerst:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Batches</source>
        <translation>Vorgänge</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Undo Batch</source>
        <translation>Vorgang &amp;rückgängig machen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Files...</source>
        <translation>&amp;Dateien …</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+78"/>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Files of the Batch</source>
        <translation>Dateien des Vorgangs</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 in %2, %3:</source>
        <translation>%1 in %2, %3:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Files of the batch</source>
        <translation>Dateien des Vorgangs</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <location filename="../src/shell/frmmain.cpp" line="+169"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Preferences</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rename &amp;History...</source>
        <translation>Umbenennungs&amp;verlauf …</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Go to Folder...</source>
        <translation>&amp;Ordner öffnen …</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Save Rule Set...</source>
        <translation>Regelsatz &amp;speichern …</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Rule Sets</source>
        <translation>&amp;Regelsätze</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Delete Rule Set...</source>
        <translation>Regelsatz &amp;löschen …</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+91"/>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="-89"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber …</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reload Folder</source>
        <translation>Ordner neu laden</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Rule panel height</source>
        <translation>Höhe des Regelbereichs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Drag to share the height between the files and the rules</source>
        <translation>Ziehen, um die Höhe zwischen Dateien und Regeln aufzuteilen</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+2"/>
        <source>Filter pattern</source>
        <translation>Filtermuster</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <location line="-54"/>
        <source>Internet &amp;Support Page</source>
        <translation>&amp;Support-Seite im Internet</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>&amp;Add Files...</source>
        <translation>Dateien &amp;hinzufügen …</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Report Torvane bug</source>
        <translation>&amp;Fehler in Torvane melden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Torvane &amp;Help</source>
        <translation>Torvane-&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Fi&amp;lter</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Include Folders</source>
        <translation>Ordner einbeziehen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lists the folder&apos;s sub-folders as rows too, to rename them</source>
        <translation>Listet auch die Unterordner des Ordners als Zeilen auf, um sie umzubenennen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List Sub-Folders</source>
        <translation>Unterordner auflisten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lists the files of every folder below this one too</source>
        <translation>Listet auch die Dateien jedes Ordners darunter auf</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>S&amp;elect All</source>
        <translation>Alle ausw&amp;ählen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Deselect All</source>
        <translation>Aus&amp;wahl aufheben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In&amp;vert Selection</source>
        <translation>Auswahl um&amp;kehren</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&amp;Preview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stops the renaming after the file it is at (Esc)</source>
        <translation>Hält das Umbenennen nach der aktuellen Datei an (Esc)</translation>
    </message>
    <message>
        <location line="+274"/>
        <source>&amp;Folder:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Go to Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 is a hidden folder or lies in one; the folder tree does not show hidden folders.</source>
        <translation>%1 ist ein versteckter Ordner oder liegt in einem; die Ordneransicht zeigt keine versteckten Ordner.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message numerus="yes">
        <location line="+83"/>
        <location line="+29"/>
        <source>%n file(s) found</source>
        <translation>
            <numerusform>%n Datei gefunden</numerusform>
            <numerusform>%n Dateien gefunden</numerusform>
        </translation>
    </message>
    <message>
        <location line="-26"/>
        <location line="+28"/>
        <source>No file found</source>
        <translation>Keine Datei gefunden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stopped: not every folder below was listed.</source>
        <translation>Angehalten: Nicht alle Ordner darunter wurden aufgelistet.</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n folder(s) below could not be read: %1</source>
        <translation>
            <numerusform>%n Ordner darunter konnte nicht gelesen werden: %1</numerusform>
            <numerusform>%n Ordner darunter konnten nicht gelesen werden: %1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Add Files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+21"/>
        <source>These could not be added:</source>
        <translation>Diese konnten nicht hinzugefügt werden:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Invalid filter pattern entered.</source>
        <translation>Das eingegebene Filtermuster ist ungültig.</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Unable to rename.</source>
        <translation>Umbenennen nicht möglich.</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <location filename="../src/shell/frmsplash.cpp" line="+20"/>
        <source>Torvane is starting</source>
        <translation>Torvane wird gestartet</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Renames many files at once.

Copyright © Torvane Software. All rights reserved.
This program is protected by copyright law. Unauthorized copying
or distribution of it, or of any part of it, is not permitted.</source>
        <translation>Benennt viele Dateien auf einmal um.

Copyright © Torvane Software. Alle Rechte vorbehalten.
Dieses Programm ist urheberrechtlich geschützt. Unbefugtes Kopieren
oder Verbreiten des Programms oder eines Teils davon ist nicht gestattet.</translation>
    </message>
</context>
</TS>
