<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AlphaNumericTab</name>
    <message>
        <location filename="../src/shell/tabs/alphanumerictab.cpp" line="+34"/>
        <source>Start With up-down</source>
        <translation>Commencer par, haut-bas</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+61"/>
        <source>Increment up-down</source>
        <translation>Incrémenter, haut-bas</translation>
    </message>
    <message>
        <location line="-74"/>
        <source>&amp;Numeric</source>
        <translation>Nu&amp;mérique</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alphabe&amp;tic</source>
        <translation>Alp&amp;habétique</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Incre&amp;ment</source>
        <translation>&amp;Incrémenter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De&amp;crement</source>
        <translation>&amp;Décrémenter</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start &amp;With</source>
        <translation>Commencer &amp;par</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Increment &amp;By</source>
        <translation>Incrémenter d&amp;e</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Paddin&amp;g Mask</source>
        <translation>Masque de remplissa&amp;ge</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Insert Bef&amp;ore</source>
        <translation>An&amp;cien nom avant</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Insert After</source>
        <translation>Ancien nom aprè&amp;s</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Settings...</source>
        <translation>Param&amp;ètres…</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Decrement up-down</source>
        <translation>Décrémenter, haut-bas</translation>
    </message>
</context>
<context>
    <name>BatchFilesModel</name>
    <message>
        <location filename="../src/workflow/history/batchfilesmodel.cpp" line="+93"/>
        <source>Undone</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not recorded</source>
        <translation>Non enregistré</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Skipped: %1</source>
        <translation>Ignoré&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Skipped</source>
        <translation>Ignoré</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Renamed</source>
        <translation>Renommé</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unchanged</source>
        <translation>Inchangé</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Failed: %1</source>
        <translation>Échec&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not tried</source>
        <translation>Non tenté</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Old Name</source>
        <translation>Ancien nom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New Name</source>
        <translation>Nouveau nom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
</context>
<context>
    <name>Choices</name>
    <message>
        <location filename="../src/shell/tabs/ruletab.cpp" line="+78"/>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Upper Case</source>
        <translation>Majuscules</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lower Case</source>
        <translation>Minuscules</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Proper Case</source>
        <translation>Initiales en majuscule</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Month</source>
        <translation>Mois</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Year</source>
        <translation>Année</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Running Date</source>
        <translation>Date incrémentée</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File Modified</source>
        <translation>Date de modification</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Date Taken</source>
        <translation>Date de prise de vue</translation>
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
Saisissez « torvane --help » pour plus d&apos;informations.
</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>cannot open %1: there is no such file or folder</source>
        <translation>impossible d&apos;ouvrir %1 : fichier ou dossier introuvable</translation>
    </message>
    <message>
        <location line="+104"/>
        <source>give one folder, or files that lie in one folder</source>
        <translation>indiquez un dossier, ou des fichiers situés dans un même dossier</translation>
    </message>
    <message>
        <location line="-97"/>
        <source>cannot open the folder %1: permission denied</source>
        <translation>impossible d&apos;ouvrir le dossier %1 : permission refusée</translation>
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
        <translation>Usage : torvane [DOSSIER | FICHIER...]
        torvane --rule-set NOM [--apply] [--sub-folders] [--folders] [--null]
                DOSSIER | FICHIER...
        torvane --names LISTE [--apply] [--null] DOSSIER
        torvane --edit [DOSSIER | FICHIER...]
        torvane --list-rule-sets [--null]
        torvane --help | --version
Renomme de nombreux fichiers en une fois : choisissez un dossier, cochez ses
fichiers, choisissez une règle, vérifiez les nouveaux noms dans l&apos;aperçu et
appliquez-les. Les nouveaux noms que vous avez déjà viennent d&apos;une liste, un
nom par ligne : dans l&apos;onglet « Liste » de la fenêtre, d&apos;un fichier avec
--names, ou modifiés dans votre propre éditeur de texte avec --edit.

  DOSSIER        ouvrir ce dossier pour cette exécution ; le dossier de
                 démarrage des paramètres reste inchangé
  FICHIER...     ouvrir le dossier de ces fichiers, eux seuls cochés ; des
                 fichiers (et dossiers) de plusieurs dossiers ouvrent tous
                 leurs dossiers dans une même grille, un dossier avec ses
                 fichiers
  --rule-set NOM
                 appliquer sans fenêtre le jeu de règles enregistré NOM aux
                 fichiers de DOSSIER que la fenêtre listerait (le motif de
                 filtre du jeu, tous cochés), ou aux fichiers indiqués :
                 afficher une ligne par fichier, l&apos;ancien nom, une
                 tabulation, le nouveau nom, et une tabulation et la raison
                 quand le nouveau nom est en conflit ou appelle un
                 avertissement ; les fichiers de plusieurs dossiers montrent
                 leur chemin sous le dossier le plus profond qu&apos;ils
                 partagent ; code de sortie 0 si aucune ligne n&apos;a de raison,
                 1 sinon
  --names LISTE  la même chose avec la règle « Liste » : la ligne i du
                 fichier texte LISTE (UTF-8 ; - lit l&apos;entrée standard) est
                 le nouveau nom du i-ième fichier de DOSSIER dans l&apos;ordre
                 de la liste, sans son extension, que le fichier garde ;
                 une liste de plus ou de moins de lignes que de fichiers ne
                 renomme rien et quitte avec le code 2
  --edit         écrire les noms des fichiers de DOSSIER (du dossier
                 courant si aucun n&apos;est donné), ou de FICHIER..., un par
                 ligne et échappés comme ci-dessous, dans un fichier
                 temporaire et l&apos;ouvrir dans $VISUAL, sinon $EDITOR, sinon
                 editor, sinon vi ; quand l&apos;éditeur se termine, renommer
                 chaque fichier dont la ligne a changé en cette ligne comme
                 « Appliquer », afficher le résumé ; code de sortie 0 si
                 chaque changement a été fait, 1 sinon. Une ligne ajoutée
                 ou supprimée, une ligne dont l&apos;échappement ne peut être
                 défait, deux lignes du même nom ou un éditeur qui échoue
                 ne renomment rien et quittent avec le code 2 ;
                 l&apos;historique des renommages peut défaire le lot
  --apply        avec --rule-set ou --names : renommer les fichiers comme
                 « Appliquer » (sans jamais remplacer un fichier), afficher
                 le résumé ; code de sortie 0 seulement si chaque fichier a
                 été renommé, 1 sinon
  --sub-folders  avec --rule-set : les fichiers des sous-dossiers aussi (deux
                 niveaux), chacun affiché avec son chemin relatif à
                 DOSSIER, ou avec --apply renommé comme « Appliquer »
                 avec ce paramètre
  --folders      avec --rule-set : les sous-dossiers du dossier sont
                 renommés aussi, chacun sur sa ligne (« Inclure les
                 dossiers »)
  --list-rule-sets
                 afficher les noms des jeux de règles enregistrés, le plus
                 récent d&apos;abord, un par ligne ; code de sortie 0, ou 1 si
                 un jeu n&apos;a pas pu être lu (son nom est alors sur la sortie
                 d&apos;erreur standard)
  -z, --null     avec --rule-set ou --names : afficher chaque champ (ancien
                 nom, nouveau nom, raison, vide s&apos;il n&apos;y en a pas ; avec
                 --apply le résumé) tel quel, chacun terminé par un octet
                 NUL au lieu d&apos;une tabulation ou d&apos;un saut de ligne, pour
                 les scripts ; avec --list-rule-sets : chaque nom tel quel,
                 suivi d&apos;un octet NUL
  -h, --help     afficher cette aide et quitter
  -v, --version  afficher la version et quitter

Avec --rule-set, --names ou --edit, une erreur (jeu inexistant, dossier
illisible, arguments incorrects, avec --apply ou --edit un renommage d&apos;une
exécution antérieure interrompu qui attend la fenêtre) affiche une ligne sur
la sortie d&apos;erreur standard et quitte avec le code 2, sans rien renommer.

Sans --null, les noms et les messages sont échappés pour que chaque fichier
tienne sur une ligne et que rien d&apos;affiché ne puisse piloter le terminal :
une tabulation s&apos;écrit \t, un saut de ligne \n, une barre oblique inverse
\\, les autres caractères de contrôle et les octets qui ne sont pas de
l&apos;UTF-8 \xNN, l&apos;octet en deux chiffres hexadécimaux.
</translation>
    </message>
    <message>
        <location line="+155"/>
        <source>cannot open %1: it is neither a file nor a folder</source>
        <translation>impossible d&apos;ouvrir %1 : ce n&apos;est ni un fichier ni un dossier</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>cannot open the folder of %1: permission denied</source>
        <translation>impossible d&apos;ouvrir le dossier de %1 : permission refusée</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>--list-rule-sets goes with no other option but --null</source>
        <translation>--list-rule-sets ne se combine qu’avec --null</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--list-rule-sets takes no FOLDER</source>
        <translation>--list-rule-sets ne prend pas de DOSSIER</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--edit goes with no other option</source>
        <translation>--edit ne va avec aucune autre option</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>--names and --rule-set cannot go together</source>
        <translation>--names et --rule-set ne vont pas ensemble</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--names takes no --sub-folders</source>
        <translation>--names ne prend pas --sub-folders</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+45"/>
        <source>--folders works only with --rule-set</source>
        <translation>--folders ne fonctionne qu&apos;avec --rule-set</translation>
    </message>
    <message>
        <location line="-43"/>
        <source>--names needs a file of new names, or - for standard input</source>
        <translation>--names a besoin d’un fichier de nouveaux noms, ou de - pour l’entrée standard</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--names takes exactly one FOLDER</source>
        <translation>--names prend exactement un DOSSIER</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>--rule-set needs the name of a saved rule set</source>
        <translation>--rule-set attend le nom d&apos;un jeu de règles enregistré</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--rule-set takes a FOLDER or FILE...</source>
        <translation>--rule-set prend un DOSSIER ou FICHIER...</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>--apply works only with --rule-set or --names</source>
        <translation>--apply ne fonctionne qu’avec --rule-set ou --names</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>--sub-folders works only with --rule-set</source>
        <translation>--sub-folders ne fonctionne qu’avec --rule-set</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--null works only with --rule-set, --names or --list-rule-sets</source>
        <translation>--null ne fonctionne qu’avec --rule-set, --names ou --list-rule-sets</translation>
    </message>
    <message>
        <location line="-188"/>
        <source>%1 is not a folder</source>
        <translation>%1 n&apos;est pas un dossier</translation>
    </message>
    <message>
        <location filename="../src/workflow/headless.cpp" line="+265"/>
        <source>the rule set &quot;%1&quot; could not be read</source>
        <translation>le jeu de règles « %1 » n’a pas pu être lu</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>there is no rule set named &quot;%1&quot;</source>
        <translation>il n’y a pas de jeu de règles nommé « %1 »</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>the rule set &quot;%1&quot; has an invalid filter pattern</source>
        <translation>le jeu de règles « %1 » a un filtre non valide</translation>
    </message>
    <message>
        <location line="-193"/>
        <source>cannot read the folder &apos;%1&apos;: %2</source>
        <translation>impossible de lire le dossier « %1 » : %2</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%1 line(s) for %n file(s); nothing was renamed</source>
        <translation>
            <numerusform>%1 ligne(s) pour %n fichier ; rien n’a été renommé</numerusform>
            <numerusform>%1 ligne(s) pour %n fichiers ; rien n’a été renommé</numerusform>
        </translation>
    </message>
    <message>
        <location line="+35"/>
        <source>the rename history was damaged and is kept as %1; a new one was started</source>
        <translation>l’historique des renommages était endommagé et est conservé sous %1 ; un nouveau a été commencé</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>cannot read standard input: %1</source>
        <translation>impossible de lire l’entrée standard : %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>standard input holds more than %1 MiB: it is not read as a list of names</source>
        <translation>l’entrée standard contient plus de %1 Mio : elle n’est pas lue comme liste de noms</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>standard input is not a text in UTF-8: it is not read as a list of names</source>
        <translation>l’entrée standard n’est pas un texte en UTF-8 : elle n’est pas lue comme liste de noms</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>0 file(s) renamed.</source>
        <translation>0 fichier renommé.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>cannot read &apos;%1&apos;</source>
        <translation>impossible de lire &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>cannot read a sub-folder of &apos;%1&apos;: %2</source>
        <translation>impossible de lire un sous-dossier de « %1 » : %2</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Nothing to rename.</source>
        <translation>Rien à renommer.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>lines %1 and %2 of the edited list hold the same name; nothing was renamed</source>
        <translation>les lignes %1 et %2 de la liste modifiée contiennent le même nom ; rien n’a été renommé</translation>
    </message>
    <message>
        <location line="-276"/>
        <source> Start the program to undo or keep it.</source>
        <translation> Lancez le programme pour l’annuler ou la conserver.</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>the rename history cannot be written (%1); nothing was renamed</source>
        <translation>l’historique des renommages ne peut pas être écrit (%1) ; rien n’a été renommé</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>some new names cannot be applied; nothing was renamed</source>
        <translation>certains nouveaux noms ne peuvent pas être attribués ; rien n’a été renommé</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>this file system cannot rename without risking to replace a file that appears meanwhile; nothing was renamed</source>
        <translation>ce système de fichiers ne peut pas renommer sans risquer de remplacer un fichier apparu entre-temps ; rien n’a été renommé</translation>
    </message>
    <message>
        <location filename="../src/shell/programrun.cpp" line="+214"/>
        <source>cannot start the window&apos;s program %1: %2</source>
        <translation>impossible de lancer le programme de la fenêtre %1 : %2</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message numerus="yes">
        <location filename="../src/workflow/commandreport.cpp" line="+71"/>
        <location line="+13"/>
        <source>%n file(s) renamed successfully.</source>
        <translation>
            <numerusform>%n fichier renommé avec succès.</numerusform>
            <numerusform>%n fichiers renommés avec succès.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="-10"/>
        <location line="+22"/>
        <source>Unable to rename %n file(s)</source>
        <translation>
            <numerusform>Impossible de renommer %n fichier</numerusform>
            <numerusform>Impossible de renommer %n fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="-9"/>
        <source>%n sidecar file(s) renamed with them.</source>
        <translation>
            <numerusform>%n fichier annexe renommé avec eux.</numerusform>
            <numerusform>%n fichiers annexes renommés avec eux.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n file(s) unchanged.</source>
        <translation>
            <numerusform>%n fichier inchangé.</numerusform>
            <numerusform>%n fichiers inchangés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n file(s) skipped.</source>
        <translation>
            <numerusform>%n fichier ignoré.</numerusform>
            <numerusform>%n fichiers ignorés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n file(s) not tried.</source>
        <translation>
            <numerusform>%n fichier non tenté.</numerusform>
            <numerusform>%n fichiers non tentés.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+13"/>
        <source> (Show Problems...)</source>
        <translation> (Afficher les problèmes...)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>1 folder skipped</source>
        <translation>1 dossier ignoré</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%n folders skipped</source>
        <translation>
            <numerusform>%n dossier ignoré</numerusform>
            <numerusform>%n dossiers ignorés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n file(s) lack a value the template needs (%1).</source>
        <translation>
            <numerusform>%n fichier n’a pas une valeur dont le modèle a besoin (%1).</numerusform>
            <numerusform>%n fichiers n’ont pas une valeur dont le modèle a besoin (%1).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%n file(s) have no usable line in the list.</source>
        <translation>
            <numerusform>La liste n’a pas de ligne utilisable pour %n fichier.</numerusform>
            <numerusform>La liste n’a pas de ligne utilisable pour %n fichiers.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Nothing to rename: %1</source>
        <translation>Rien à renommer&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Every other new name is the old name.</source>
        <translation>Chaque autre nouveau nom est l’ancien.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the rename failed</source>
        <translation>le renommage a échoué</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>its new name cannot be applied</source>
        <translation>son nouveau nom ne peut pas être attribué</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reason</source>
        <translation>Raison</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/workflow/outcomes.cpp" line="+61"/>
        <source>Stopped after %1 of %n files.</source>
        <translation>
            <numerusform>Arrêté après %1 sur %n fichier.</numerusform>
            <numerusform>Arrêté après %1 sur %n fichiers.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/workflow/preview.cpp" line="+105"/>
        <source>Names with several dots keep everything after the first dot as their extension (File &gt; Preferences).</source>
        <translation>Dans les noms à plusieurs points, tout ce qui suit le premier point est l’extension (Fichier &gt; Préférences).</translation>
    </message>
    <message>
        <location line="+66"/>
        <location line="+22"/>
        <source>Generating Preview...</source>
        <translation>Création de l’aperçu…</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Preview stopped.</source>
        <translation>Aperçu interrompu.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Checking New Names...</source>
        <translation>Vérification des nouveaux noms…</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>The rows were reordered: Preview again to number them in their new order.</source>
        <translation>Les lignes ont changé d’ordre&#xa0;: refaites l’aperçu pour les numéroter dans le nouvel ordre.</translation>
    </message>
    <message>
        <location filename="../src/workflow/commandreport.cpp" line="-55"/>
        <source>Nothing to rename: every new name is the old name.</source>
        <translation>Rien à renommer : chaque nouveau nom est l’ancien.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/workflow/preview.cpp" line="-65"/>
        <source>%n new file(s) appeared (F5 shows them).</source>
        <translation>
            <numerusform>%n nouveau fichier est apparu (F5 l’affiche).</numerusform>
            <numerusform>%n nouveaux fichiers sont apparus (F5 les affiche).</numerusform>
        </translation>
    </message>
    <message>
        <location line="-96"/>
        <location line="+133"/>
        <source>Unable to generate new file name.</source>
        <translation>Impossible de créer le nouveau nom de fichier.</translation>
    </message>
    <message>
        <location filename="../src/workflow/outcomes.cpp" line="+8"/>
        <source>The folder %1 has changed since it was listed.</source>
        <translation>Le dossier %1 a changé depuis sa lecture.</translation>
    </message>
    <message>
        <location filename="../src/workflow/filegridmodel.cpp" line="+320"/>
        <source>Undo (OK)</source>
        <translation>Annulé (OK)</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Rename File (OK)</source>
        <translation>Renommé (OK)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Undo (Error)</source>
        <translation>Annulation (erreur)</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Rename File (Error)</source>
        <translation>Renommage (erreur)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unchanged</source>
        <translation>Inchangé</translation>
    </message>
    <message>
        <location filename="../src/workflow/undo.cpp" line="+25"/>
        <location line="+71"/>
        <source>Undoing Rename Files...</source>
        <translation>Annulation du renommage…</translation>
    </message>
    <message>
        <location filename="../src/workflow/outcomes.cpp" line="-15"/>
        <source>This file system cannot rename without risking to replace a file that appears meanwhile.</source>
        <translation>Ce système de fichiers ne peut pas renommer sans risquer de remplacer un fichier apparu entre-temps.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rename with a check before each file instead?</source>
        <translation>Renommer plutôt avec une vérification avant chaque fichier ?</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>renamed in its cell since the preview</source>
        <translation>renommé dans sa cellule depuis l’aperçu</translation>
    </message>
    <message>
        <location filename="../src/workflow/subfolderwalk.cpp" line="+366"/>
        <source>no longer the folder that was listed</source>
        <translation>n’est plus le dossier qui a été listé</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/workflow/apply.cpp" line="+552"/>
        <source>%n of the planned names cannot be applied (see the marked rows). Rename the other files?</source>
        <translation>
            <numerusform>%n nom prévu ne peut pas être appliqué (voir la ligne marquée). Renommer les autres fichiers ?</numerusform>
            <numerusform>%n des noms prévus ne peuvent pas être appliqués (voir les lignes marquées). Renommer les autres fichiers ?</numerusform>
        </translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Files renamed in Sub Folders can&apos;t be undo.</source>
        <translation>Les fichiers renommés dans les sous-dossiers ne peuvent pas être annulés ici.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Are sure to rename files in Sub Folders?</source>
        <translation>Voulez-vous vraiment renommer les fichiers des sous-dossiers ?</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>This renames files in %n sub folder(s).</source>
        <translation>
            <numerusform>Cela renomme des fichiers dans %n sous-dossier.</numerusform>
            <numerusform>Cela renomme des fichiers dans %n sous-dossiers.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File &gt; Rename History can undo them.</source>
        <translation>Fichier &gt; Historique des renommages peut les annuler.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+35"/>
        <location line="+6"/>
        <source>Renaming Files...</source>
        <translation>Renommage des fichiers…</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Undo</source>
        <translation>Défaire</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <location filename="../src/workflow/outcomes.cpp" line="-84"/>
        <source>Unable to rename files.</source>
        <translation>Impossible de renommer les fichiers.</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Unable to undo rename files.</source>
        <translation>Impossible d’annuler le renommage.</translation>
    </message>
    <message>
        <location filename="../src/workflow/edit.cpp" line="+17"/>
        <location line="+15"/>
        <source>No folder is selected.</source>
        <translation>Aucun dossier n’est sélectionné.</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The new name is not a valid file name.</source>
        <translation>Le nouveau nom n’est pas un nom de fichier valide.</translation>
    </message>
    <message>
        <location filename="../src/workflow/apply.cpp" line="-149"/>
        <location filename="../src/workflow/foldersession.cpp" line="+425"/>
        <source>Reading Folder...</source>
        <translation>Lecture du dossier…</translation>
    </message>
    <message>
        <location filename="../src/workflow/foldersession.cpp" line="+94"/>
        <source>Listing Files...</source>
        <translation>Liste des fichiers…</translation>
    </message>
    <message>
        <location filename="../src/workflow/apply.cpp" line="+31"/>
        <source>Renaming Files in Sub Folders... folder</source>
        <translation>Renommage des fichiers des sous-dossiers… dossier</translation>
    </message>
    <message>
        <location filename="../src/workflow/progress.cpp" line="+100"/>
        <source> of </source>
        <translation> sur </translation>
    </message>
</context>
<context>
    <name>Conflicts</name>
    <message>
        <location filename="../src/workflow/conflicts.cpp" line="+28"/>
        <source>the new name is empty</source>
        <translation>le nouveau nom est vide</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&quot;%1&quot; is not a file name</source>
        <translation>« %1 » n’est pas un nom de fichier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>holds &quot;/&quot;</source>
        <translation>contient « / »</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>holds a NUL character</source>
        <translation>contient un caractère NUL</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>longer than %n bytes</source>
        <translation>
            <numerusform>plus long que %n octet</numerusform>
            <numerusform>plus long que %n octets</numerusform>
        </translation>
    </message>
    <message>
        <location line="+39"/>
        <source> already exists</source>
        <translation> existe déjà</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>same new name as sidecar %1 of row </source>
        <translation>même nouveau nom que le fichier annexe %1 de la ligne </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>same new name as row </source>
        <translation>même nouveau nom que la ligne </translation>
    </message>
    <message>
        <location line="+4"/>
        <source> keeps its name (sidecar of row </source>
        <translation> garde son nom (fichier annexe de la ligne </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, which cannot be renamed)</source>
        <translation>, qui ne peut pas être renommée)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> keeps its name (row </source>
        <translation> garde son nom (la ligne </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> cannot be renamed)</source>
        <translation> ne peut pas être renommée)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>sidecar %1: </source>
        <translation>fichier annexe %1 : </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: </source>
        <translation>%1 : </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>moves with row </source>
        <translation>va avec la ligne </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, which cannot be renamed</source>
        <translation>, qui ne peut pas être renommée</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>starts with &quot;.&quot;: the file becomes hidden and leaves the list</source>
        <translation>commence par « . » : le fichier devient caché et quitte la liste</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 no longer exists</source>
        <translation>%1 n’existe plus</translation>
    </message>
    <message numerus="yes">
        <location line="+18"/>
        <source>%n conflict(s)</source>
        <translation>
            <numerusform>%n conflit</numerusform>
            <numerusform>%n conflits</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DateTab</name>
    <message>
        <location filename="../src/shell/tabs/datetab.cpp" line="+53"/>
        <source>Start Fro&amp;m</source>
        <translation>&amp;Date de début</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>I&amp;ncrement</source>
        <translation>&amp;Incrémenter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De&amp;crement</source>
        <translation>Décré&amp;menter</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Increment &amp;By</source>
        <translation>Incrémenter d&amp;e</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+58"/>
        <source>Increment By up-down</source>
        <translation>Incrémenter de, haut-bas</translation>
    </message>
    <message>
        <location line="-56"/>
        <source>Peri&amp;od</source>
        <translation>&amp;Période</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Part &amp;1</source>
        <translation>Partie &amp;1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Part &amp;2 </source>
        <translation>Partie &amp;2 </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Part &amp;3</source>
        <translation>Partie &amp;3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Pref&amp;ix</source>
        <translation>Préfi&amp;xe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Suffix</source>
        <translation>&amp;Suffixe</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Da&amp;te Source</source>
        <translation>Sour&amp;ce de la date</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>Date Format</source>
        <translation>Format de date</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Separator 1</source>
        <translation>Séparateur 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Separator 2</source>
        <translation>Séparateur 2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Decrement By up-down</source>
        <translation>Décrémenter de, haut-bas</translation>
    </message>
</context>
<context>
    <name>EditList</name>
    <message>
        <location filename="../src/shell/editlist.cpp" line="+31"/>
        <source>; nothing was renamed</source>
        <translation> ; rien n’a été renommé</translation>
    </message>
    <message>
        <location line="+117"/>
        <source>it names no program</source>
        <translation>elle ne nomme aucun programme</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it holds a command substitution, which is not run</source>
        <translation>elle contient une substitution de commande, qui n’est pas exécutée</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it holds an unquoted |, &amp;, ;, &lt;, &gt;, (, ), {, } or line break, which only a shell reads</source>
        <translation>elle contient un |, &amp;, ;, &lt;, &gt;, (, ), {, } ou un saut de ligne hors guillemets, que seul un shell lit</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a quote in it is not closed</source>
        <translation>un guillemet n’y est pas fermé</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it cannot be read</source>
        <translation>elle ne peut pas être lue</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the editor $%1 (%2) cannot be used: %3</source>
        <translation>l’éditeur $%1 (%2) ne peut pas être utilisé : %3</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>cannot make a temporary folder (%1)</source>
        <translation>impossible de créer un dossier temporaire (%1)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>cannot write the list of names to %1 (%2)</source>
        <translation>impossible d’écrire la liste des noms dans %1 (%2)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>the editor %1 could not be started (%2)</source>
        <translation>l’éditeur %1 n’a pas pu être lancé (%2)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the editor %1 ended abnormally</source>
        <translation>l’éditeur %1 s’est terminé anormalement</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the editor %1 ended with status %2</source>
        <translation>l’éditeur %1 s’est terminé avec le code %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the edited list cannot be read (%1)</source>
        <translation>la liste modifiée ne peut pas être lue (%1)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>line %1 of the edited list cannot be unescaped</source>
        <translation>l’échappement de la ligne %1 de la liste modifiée ne peut être défait</translation>
    </message>
</context>
<context>
    <name>FileDates</name>
    <message>
        <location filename="../src/workflow/filedates.cpp" line="+176"/>
        <source>This is no longer a regular file, so no date taken is read: its modification time is used.</source>
        <translation>Ce n’est plus un fichier ordinaire, aucune date de prise de vue n’est donc lue : sa date de modification est utilisée.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>This is a link, whose date taken is not read: its modification time is used.</source>
        <translation>C’est un lien, dont la date de prise de vue n’est pas lue : sa date de modification est utilisée.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This file cannot be read (%1): its modification time is used.</source>
        <translation>Ce fichier ne peut pas être lu (%1) : sa date de modification est utilisée.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No date taken in this file: its modification time is used.</source>
        <translation>Aucune date de prise de vue dans ce fichier : sa date de modification est utilisée.</translation>
    </message>
</context>
<context>
    <name>FileGridModel</name>
    <message>
        <location filename="../src/workflow/filegridmodel.cpp" line="-304"/>
        <source>File Name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New File Name</source>
        <translation>Nouveau nom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Extension</source>
        <translation>Extension</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <location line="+571"/>
        <source>Sorted ascending</source>
        <translation>Tri croissant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sorted descending</source>
        <translation>Tri décroissant</translation>
    </message>
</context>
<context>
    <name>FileOps</name>
    <message>
        <location filename="../src/base/fileops.cpp" line="+641"/>
        <source>a folder now has this name</source>
        <translation>un dossier porte maintenant ce nom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>another file now has this name</source>
        <translation>un autre fichier porte maintenant ce nom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>this name no longer holds a file</source>
        <translation>ce nom ne désigne plus un fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not a valid file name</source>
        <translation>nom de fichier non valide</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the folder cannot be opened</source>
        <translation>le dossier ne peut pas être ouvert</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>this file system cannot rename without risking to replace a file that appears meanwhile</source>
        <translation>ce système de fichiers ne peut pas renommer sans risquer de remplacer un fichier apparu entre-temps</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>another file took this name during the rename; it was renamed back to this name</source>
        <translation>un autre fichier a pris ce nom pendant le renommage ; il a été renommé de nouveau en ce nom</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>another file took this name during the rename; it keeps the new name %1, this name being taken</source>
        <translation>un autre fichier a pris ce nom pendant le renommage ; il garde le nouveau nom %1, ce nom étant pris</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a folder took this name during the rename; it was renamed back to this name</source>
        <translation>un dossier a pris ce nom pendant le renommage ; il a été renommé de nouveau en ce nom</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a folder took this name during the rename; it keeps the new name %1, this name being taken</source>
        <translation>un dossier a pris ce nom pendant le renommage ; il garde le nouveau nom %1, ce nom étant pris</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 already exists</source>
        <translation>%1 existe déjà</translation>
    </message>
    <message>
        <location filename="../src/base/batchthread.cpp" line="+67"/>
        <source>this kernel has no Landlock</source>
        <translation>ce noyau n’a pas Landlock</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Landlock is turned off in this kernel</source>
        <translation>Landlock est désactivé dans ce noyau</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Landlock is not allowed here (%1)</source>
        <translation>Landlock n’est pas permis ici (%1)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Renames cannot be kept from folders by the kernel here: %1. Each file is looked at right before its rename instead.</source>
        <translation>Le noyau ne peut pas tenir les dossiers à l’écart des renommages ici : %1. Chaque fichier est examiné juste avant son renommage à la place.</translation>
    </message>
</context>
<context>
    <name>FolderTreeView</name>
    <message>
        <location filename="../src/shell/foldertreeview.cpp" line="+11"/>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
</context>
<context>
    <name>GeneralTab</name>
    <message>
        <location filename="../src/shell/tabs/generaltab.cpp" line="+33"/>
        <source>&amp;Convert File Name to</source>
        <translation>&amp;Convertir le nom en</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Convert Ex&amp;tension to</source>
        <translation>Convertir l&apos;&amp;extension en</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Re&amp;move Extension</source>
        <translation>&amp;Supprimer l&apos;extension</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reverse File &amp;Name</source>
        <translation>&amp;Inverser le nom</translation>
    </message>
</context>
<context>
    <name>GlobalSettings</name>
    <message>
        <location filename="../src/settings/globalsettings.cpp" line="+84"/>
        <source>The settings file is larger than %1 MB.</source>
        <translation>Le fichier de paramètres dépasse %1&#xa0;Mo.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The value of %1 is not a number.</source>
        <translation>La valeur de %1 n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The value of %1 is out of range.</source>
        <translation>La valeur de %1 est hors limites.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There is not enough memory to read the settings file.</source>
        <translation>La mémoire est insuffisante pour lire le fichier de paramètres.</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Error occured while reading setting parameters.</source>
        <translation>Une erreur s&apos;est produite lors de la lecture des paramètres.</translation>
    </message>
</context>
<context>
    <name>GridStyles</name>
    <message>
        <location filename="../src/shell/dialogs/dlgpreferences.cpp" line="+41"/>
        <source>Flat</source>
        <translation>Plat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inset</source>
        <translation>En creux</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Raised</source>
        <translation>En relief</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flat Horizontal</source>
        <translation>Plat, horizontal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Inset Horizontal</source>
        <translation>En creux, horizontal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Raised Horizontal</source>
        <translation>En relief, horizontal</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Flat Vertical</source>
        <translation>Plat, vertical</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inset Vertical</source>
        <translation>En creux, vertical</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Raised Vertical</source>
        <translation>En relief, vertical</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Explorer</source>
        <translation>Explorateur</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Excel</source>
        <translation>Tableur</translation>
    </message>
</context>
<context>
    <name>GridText</name>
    <message>
        <location filename="../src/workflow/gridtext.cpp" line="+77"/>
        <source>KB</source>
        <extracomment>The unit of the grid&apos;s Size column: kilobytes</extracomment>
        <translation>Ko</translation>
    </message>
</context>
<context>
    <name>HelpActions</name>
    <message>
        <location filename="../src/shell/modglobal.cpp" line="+122"/>
        <source>Unable to open the Internet Support Page.</source>
        <translation>Impossible d&apos;ouvrir la page d&apos;assistance sur Internet.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No web browser could be started for %1. Open that address in a browser.</source>
        <translation>Aucun navigateur web n&apos;a pu être lancé pour %1. Ouvrez cette adresse dans un navigateur.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+6"/>
        <source>Unable to open the problem report.</source>
        <translation>Impossible d&apos;ouvrir le rapport de problème.</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>The report form %1 cannot be read. Write to %2 instead.</source>
        <translation>Le formulaire de rapport %1 ne peut pas être lu. Écrivez plutôt à %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No mail program could be started. Write to %1, answering the questions of %2.</source>
        <translation>Aucun logiciel de messagerie n&apos;a pu être lancé. Écrivez à %1 en répondant aux questions de %2.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+5"/>
        <source>Unable to open Torvane Help.</source>
        <translation>Impossible d&apos;ouvrir l&apos;aide de Torvane.</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>The help page %1 is missing.</source>
        <translation>La page d&apos;aide %1 est introuvable.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No web browser could be started for %1. Open that file in a browser.</source>
        <translation>Aucun navigateur web n&apos;a pu être lancé pour %1. Ouvrez ce fichier dans un navigateur.</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>The damaged rename history was moved to %1.</source>
        <translation>L&apos;historique des renommages endommagé a été déplacé vers %1.</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <location filename="../src/workflow/history/batchjournal.cpp" line="+156"/>
        <source>The rename history cannot be written (%1). Rename without history?</source>
        <translation>L’historique des renommages ne peut pas être écrit (%1). Renommer sans historique ?</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>the folder cannot be read: </source>
        <translation>le dossier ne peut pas être lu : </translation>
    </message>
    <message>
        <location filename="../src/workflow/history/folderbatch.cpp" line="+44"/>
        <source>The rename history could not record the end of this batch.</source>
        <translation>L’historique des renommages n’a pas pu inscrire la fin de ce lot.</translation>
    </message>
    <message>
        <location filename="../src/workflow/history/historyundo.cpp" line="+32"/>
        <source>The folder %1 is not the folder this batch renamed in: it has been replaced or removed since. Nothing was renamed.</source>
        <translation>Le dossier %1 n’est pas celui où ce lot a renommé : il a été remplacé ou supprimé depuis. Rien n’a été renommé.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This batch is still running in another window of the program.</source>
        <translation>Ce lot est encore en cours dans une autre fenêtre du programme.</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>old name taken</source>
        <translation>ancien nom déjà pris</translation>
    </message>
    <message>
        <location line="+159"/>
        <source>The rename in %1 had finished; its end is now recorded in the history.</source>
        <translation>Le renommage dans %1 était terminé ; sa fin est maintenant inscrite dans l’historique.</translation>
    </message>
    <message>
        <location line="+215"/>
        <source>This batch is no longer in the rename history.</source>
        <translation>Ce lot n’est plus dans l’historique des renommages.</translation>
    </message>
    <message>
        <location line="-83"/>
        <source>This batch has already been undone (by the batch of %1).</source>
        <translation>Ce lot a déjà été annulé (par le lot du %1).</translation>
    </message>
    <message numerus="yes">
        <location line="-125"/>
        <source>The last rename in %1 stopped after %2 of %n files.</source>
        <translation>
            <numerusform>Le dernier renommage dans %1 s’est arrêté après %2 sur %n fichier.</numerusform>
            <numerusform>Le dernier renommage dans %1 s’est arrêté après %2 sur %n fichiers.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+126"/>
        <location line="+11"/>
        <source>a later time</source>
        <translation>plus tard</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The batch of %1 renamed the same files later in this folder. Undo it first.</source>
        <translation>Le lot du %1 a renommé les mêmes fichiers plus tard dans ce dossier. Annulez-le d’abord.</translation>
    </message>
    <message numerus="yes">
        <location line="+140"/>
        <source>%n file(s) renamed back.</source>
        <translation>
            <numerusform>%n fichier a retrouvé son nom.</numerusform>
            <numerusform>%n fichiers ont retrouvé leur nom.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source> %n file(s) left alone:</source>
        <translation>
            <numerusform> %n fichier laissé tel quel :</numerusform>
            <numerusform> %n fichiers laissés tels quels :</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/workflow/history/journal.cpp" line="+345"/>
        <source>cannot move the damaged %1 aside: %2</source>
        <translation>impossible de mettre de côté le fichier endommagé %1 : %2</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The rename history %1 is a link; it is not used.</source>
        <translation>L’historique des renommages %1 est un lien ; il n’est pas utilisé.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The rename history %1 belongs to another user; it is not used.</source>
        <translation>L’historique des renommages %1 appartient à un autre utilisateur ; il n’est pas utilisé.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The rename history %1 is not a regular file; it is not used.</source>
        <translation>L’historique des renommages %1 n’est pas un fichier ordinaire ; il n’est pas utilisé.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The rename history %1 is not a folder; it is not used.</source>
        <translation>L’historique des renommages %1 n’est pas un dossier ; il n’est pas utilisé.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The rename history %1 cannot be examined; it is not used.</source>
        <translation>L’historique des renommages %1 ne peut pas être examiné ; il n’est pas utilisé.</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+40"/>
        <location line="+4"/>
        <source>cannot open %1: %2</source>
        <translation>impossible d’ouvrir %1 : %2</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>cannot create %1</source>
        <translation>impossible de créer %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>cannot create %1: %2</source>
        <translation>impossible de créer %1 : %2</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>cannot resolve %1</source>
        <translation>impossible de résoudre %1</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>%1 was replaced while it was opened</source>
        <translation>%1 a été remplacé pendant son ouverture</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>cannot read the history&apos;s columns</source>
        <translation>impossible de lire les colonnes de l’historique</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+8"/>
        <location line="+5"/>
        <source>cannot prune</source>
        <translation>impossible d’élaguer l’historique</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>the history is not open</source>
        <translation>l’historique n’est pas ouvert</translation>
    </message>
    <message>
        <location filename="../src/workflow/historycommands.cpp" line="+52"/>
        <source>Nothing to put back: every file already has its old name.</source>
        <translation>Rien à remettre : chaque fichier a déjà son ancien nom.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Undo</source>
        <translation>Défaire</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message numerus="yes">
        <location line="+27"/>
        <source>Undo the renaming of %n file(s) in %1 and its sub-folders?</source>
        <translation>
            <numerusform>Annuler le renommage de %n fichier dans %1 et ses sous-dossiers ?</numerusform>
            <numerusform>Annuler le renommage de %n fichiers dans %1 et ses sous-dossiers ?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>Undo the renaming of %n file(s) in %1?</source>
        <translation>
            <numerusform>Annuler le renommage de %n fichier dans %1 ?</numerusform>
            <numerusform>Annuler le renommage de %n fichiers dans %1 ?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HistoryModel</name>
    <message>
        <location filename="../src/workflow/history/historymodel.cpp" line="+163"/>
        <source>%1 and its sub-folders</source>
        <translation>%1 et ses sous-dossiers</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>? of %1</source>
        <translation>? sur %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Running or cut off</source>
        <translation>En cours ou interrompu</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Batch</source>
        <translation>Lot</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>From</source>
        <translation>Origine</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rule Tab</source>
        <translation>Règle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Files Renamed</source>
        <translation>Fichiers renommés</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ended</source>
        <translation>Fin</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Undone</source>
        <translation>Annulé</translation>
    </message>
</context>
<context>
    <name>HistoryWords</name>
    <message>
        <location line="-69"/>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Undo</source>
        <translation>Annulation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Edit</source>
        <translation>Modification</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sub-folder</source>
        <translation>Sous-dossier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recovery</source>
        <translation>Récupération</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>History undo</source>
        <translation>Annulation depuis l&apos;historique</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Command line</source>
        <translation>Ligne de commande</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interrupted</source>
        <translation>Interrompu</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit list</source>
        <translation>Modification de liste</translation>
    </message>
</context>
<context>
    <name>InsertDeleteTab</name>
    <message>
        <location filename="../src/shell/tabs/insertdeletetab.cpp" line="+28"/>
        <source>&amp;Insert</source>
        <translation>&amp;Insérer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dele&amp;te</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>*In&amp;sert </source>
        <translation>*T&amp;exte à insérer </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>At &amp;Character Position</source>
        <translation>À la &amp;position</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>At Character Position up-down</source>
        <translation>À la position, haut-bas</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fr&amp;om Character Position</source>
        <translation>À partir &amp;de la position</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Number of Characters</source>
        <translation>Nombre de &amp;caractères</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>From Character Position up-down</source>
        <translation>À partir de la position, haut-bas</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Number of Characters up-down</source>
        <translation>Nombre de caractères, haut-bas</translation>
    </message>
</context>
<context>
    <name>ListTab</name>
    <message>
        <location filename="../src/shell/tabs/listtab.cpp" line="+25"/>
        <source>&amp;New Names</source>
        <translation>Nouveaux no&amp;ms</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lines &amp;include the extension</source>
        <translation>Les lignes &amp;comprennent l’extension</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Copy Old Names</source>
        <translation>Co&amp;pier les anciens noms</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>L&amp;oad...</source>
        <translation>C&amp;harger...</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Text Files|*.txt|All Files|*</source>
        <translation>Fichiers texte|*.txt|Tous les fichiers|*</translation>
    </message>
</context>
<context>
    <name>MainStatusBar</name>
    <message>
        <location filename="../src/shell/mainstatusbar.cpp" line="+35"/>
        <source>Show Problems...</source>
        <translation>Afficher les problèmes…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lists the files the last batch left alone, with why</source>
        <translation>Liste les fichiers que le dernier lot n’a pas renommés, avec la raison</translation>
    </message>
</context>
<context>
    <name>NameList</name>
    <message>
        <location filename="../src/workflow/namelist.cpp" line="+57"/>
        <source>Unable to read &quot;%1&quot;.</source>
        <translation>Impossible de lire «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&quot;%1&quot; is larger than %2 MiB: it is not read as a list of names.</source>
        <translation>«&#xa0;%1&#xa0;» dépasse %2&#xa0;Mio&#xa0;: il n&apos;est pas lu comme liste de noms.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>&quot;%1&quot; is not a file.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un fichier.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>&quot;%1&quot; is not a text in UTF-8: it is not read as a list of names.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un texte en UTF-8&#xa0;: il n&apos;est pas lu comme liste de noms.</translation>
    </message>
</context>
<context>
    <name>PrefixSuffixTab</name>
    <message>
        <location filename="../src/shell/tabs/prefixsuffixtab.cpp" line="+14"/>
        <source>Pref&amp;ix</source>
        <translation>&amp;Préfixe</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Suffix</source>
        <translation>&amp;Suffixe</translation>
    </message>
</context>
<context>
    <name>RegularExpression</name>
    <message>
        <location filename="../src/rules/regexreplace.cpp" line="+55"/>
        <source>The regular expression is not valid: %1 at position %2.</source>
        <translation>L&apos;expression régulière n&apos;est pas valide&#xa0;: %1 à la position %2.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>The replacement refers to the group %1, which the regular expression does not have.</source>
        <translation>Le remplacement fait référence au groupe %1, que l&apos;expression régulière ne contient pas.</translation>
    </message>
</context>
<context>
    <name>ReplaceRemoveTab</name>
    <message>
        <location filename="../src/shell/tabs/replaceremovetab.cpp" line="+19"/>
        <source>Replace</source>
        <translation>Re&amp;mplacer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Re&amp;move</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>*&amp;This</source>
        <translation>*Rec&amp;hercher</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;With</source>
        <translation>Remplacer &amp;par</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Case Sensitive</source>
        <translation>Respecter la &amp;casse</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All &amp;Occurance</source>
        <translation>Toutes l&amp;es occurrences</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Include Extension</source>
        <translation>&amp;Inclure l&apos;extension</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Start on Occurance</source>
        <translation>À partir &amp;de l&apos;occurrence</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Occurance Cou&amp;nt</source>
        <translation>Nom&amp;bre d&apos;occurrences</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Re&amp;gular Expression</source>
        <translation>E&amp;xpression régulière</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start on Occurance up-down</source>
        <translation>À partir de l&apos;occurrence, haut-bas</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Occurance Count up-down</source>
        <translation>Nombre d&apos;occurrences, haut-bas</translation>
    </message>
</context>
<context>
    <name>RuleControls</name>
    <message>
        <location filename="../src/workflow/rulecontrols.cpp" line="+144"/>
        <source>&quot;%1&quot; is not a date source.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une source de date.</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Insert String must be entered.</source>
        <translation>Le texte à insérer doit être saisi.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Replace this text must be entered.</source>
        <translation>Le texte à remplacer doit être saisi.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Template must be entered.</source>
        <translation>Le modèle doit être saisi.</translation>
    </message>
</context>
<context>
    <name>RuleRun</name>
    <message>
        <location filename="../src/workflow/rulerun.cpp" line="+21"/>
        <source>%1 lines for %2 checked files.</source>
        <translation>%1 lignes pour %2 fichiers cochés.</translation>
    </message>
</context>
<context>
    <name>RuleSets</name>
    <message>
        <location filename="../src/workflow/rulesets.cpp" line="+188"/>
        <source>&quot;%1&quot; is not a value of %2.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une valeur de %2.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&quot;%1&quot; is not a key of the tab %2.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une clé de l&apos;onglet %2.</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>A rule set needs a name.</source>
        <translation>Un jeu de règles doit avoir un nom.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A rule set name cannot start with &quot;;&quot; or &quot;#&quot;.</source>
        <translation>Le nom d&apos;un jeu de règles ne peut pas commencer par «&#xa0;;&#xa0;» ou «&#xa0;#&#xa0;».</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A rule set name cannot hold &quot;[&quot;, &quot;]&quot; or a line break.</source>
        <translation>Le nom d&apos;un jeu de règles ne peut contenir ni «&#xa0;[&#xa0;», ni «&#xa0;]&#xa0;», ni saut de ligne.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>These rule sets could not be read and were skipped: %1.</source>
        <translation>Ces jeux de règles n&apos;ont pas pu être lus et ont été ignorés&#xa0;: %1.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&quot;%1&quot; cannot be written.</source>
        <translation>Impossible d&apos;écrire «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Rule set &amp;name:</source>
        <translation>&amp;Nom du jeu de règles :</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>&amp;Rule set to delete:</source>
        <translation>Jeu de &amp;règles à supprimer :</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>Save Rule Set</source>
        <translation>Enregistrer le jeu de règles</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>A rule set named &quot;%1&quot; already exists.</source>
        <translation>Un jeu de règles nommé «&#xa0;%1&#xa0;» existe déjà.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Do you want to replace it?</source>
        <translation>Voulez-vous le remplacer&#xa0;?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Unable to save the rule set.</source>
        <translation>Impossible d&apos;enregistrer le jeu de règles.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>There is no rule set named &quot;%1&quot;.</source>
        <translation>Il n&apos;existe aucun jeu de règles nommé «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>No rule set has been saved.</source>
        <translation>Aucun jeu de règles n&apos;a été enregistré.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete Rule Set</source>
        <translation>Supprimer un jeu de règles</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Unable to delete the rule set.</source>
        <translation>Impossible de supprimer le jeu de règles.</translation>
    </message>
</context>
<context>
    <name>RuleSteps</name>
    <message numerus="yes">
        <location filename="../src/rules/rulesteps.cpp" line="+16"/>
        <source>No sequence value within the limits was found in %n steps.</source>
        <translation>
            <numerusform>Aucune valeur de séquence dans les limites n’a été trouvée en %n étape.</numerusform>
            <numerusform>Aucune valeur de séquence dans les limites n’a été trouvée en %n étapes.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Overflow: the sequence value lies outside the decimal range.</source>
        <translation>Dépassement&#xa0;: la valeur de séquence est hors de la plage décimale.</translation>
    </message>
    <message>
        <location line="+65"/>
        <location line="+5"/>
        <source>The position %1 is less than 1.</source>
        <translation>La position %1 est inférieure à 1.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>The regular expression is too complex for %1.</source>
        <translation>L&apos;expression régulière est trop complexe pour %1.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The files&apos; own dates were not read.</source>
        <translation>Les dates des fichiers n&apos;ont pas été lues.</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+36"/>
        <source>The date lies outside 1 January 100 to 31 December 9999.</source>
        <translation>La date est en dehors de la période du 1er janvier 100 au 31 décembre 9999.</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>No date could be read for the file &quot;%1&quot;.</source>
        <translation>Aucune date n&apos;a pu être lue pour le fichier «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The files&apos; own values were not read.</source>
        <translation>Les valeurs des fichiers n&apos;ont pas été lues.</translation>
    </message>
    <message>
        <location line="+151"/>
        <source>Overflow: the counter leaves the range of whole numbers.</source>
        <translation>Dépassement&#xa0;: le compteur sort de la plage des nombres entiers.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>no line for this file</source>
        <translation>aucune ligne pour ce fichier</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>line %1 is empty</source>
        <translation>la ligne %1 est vide</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>line %1 holds &quot;/&quot;</source>
        <translation>la ligne %1 contient « / »</translation>
    </message>
</context>
<context>
    <name>RuleTab</name>
    <message>
        <location filename="../src/shell/tabs/ruletab.cpp" line="+129"/>
        <source>Increment &amp;By</source>
        <translation>Incrémenter d&amp;e</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Decrement &amp;By</source>
        <translation>Décrémenter d&amp;e</translation>
    </message>
</context>
<context>
    <name>RuleTabs</name>
    <message>
        <location filename="../src/workflow/rulecontrols.cpp" line="-189"/>
        <source>AlphaNumeric</source>
        <translation>Alphanumérique</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Insert/Delete</source>
        <translation>Insérer/Supprimer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace/Remove</source>
        <translation>Remplacer/Supprimer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prefix/Suffix</source>
        <translation>Préfixe/Suffixe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Template</source>
        <translation>Modèle</translation>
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
        <translation>Impossible de créer le nouveau nom de fichier.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Unable to rename sub folder files.</source>
        <translation>Impossible de renommer les fichiers des sous-dossiers.</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <location line="+148"/>
        <source>The List rule names the checked files of this folder only: it renames no files in sub folders.</source>
        <translation>La règle Liste ne nomme que les fichiers cochés de ce dossier&#xa0;: elle ne renomme aucun fichier dans les sous-dossiers.</translation>
    </message>
</context>
<context>
    <name>SafeNames</name>
    <message>
        <location filename="../src/rules/safenames.cpp" line="+142"/>
        <source>the control character U+%1 is not allowed on this file system</source>
        <translation>le caractère de contrôle U+%1 n’est pas autorisé sur ce système de fichiers</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&apos;%1&apos; is not allowed on this file system</source>
        <translation>&apos;%1&apos; n’est pas autorisé sur ce système de fichiers</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>a name may not end in a dot or a space here</source>
        <translation>ici, un nom ne peut pas se terminer par un point ou une espace</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is a reserved name here</source>
        <translation>%1 est un nom réservé ici</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>longer than %1 characters here</source>
        <translation>plus long que %1 caractères pour ce système de fichiers</translation>
    </message>
</context>
<context>
    <name>SelectionStepsRow</name>
    <message>
        <location filename="../src/shell/selectionstepsrow.cpp" line="+20"/>
        <source>Selection Steps</source>
        <translation>I&amp;ntervalle de sélection</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Selection steps up-down</source>
        <translation>Intervalle de sélection, haut-bas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start From</source>
        <translation>&amp;À partir de la ligne</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Start from up-down</source>
        <translation>À partir de la ligne, haut-bas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move selected rows</source>
        <translation>Déplacer les lignes sélectionnées</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move the checked rows up (Alt+Up in the file list)</source>
        <translation>Déplacer les lignes cochées vers le haut (Alt+Haut dans la liste des fichiers)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Move the checked rows down (Alt+Down in the file list)</source>
        <translation>Déplacer les lignes cochées vers le bas (Alt+Bas dans la liste des fichiers)</translation>
    </message>
</context>
<context>
    <name>Sequences</name>
    <message>
        <location filename="../src/rules/sequences.cpp" line="+33"/>
        <source>Invalid character code %1.</source>
        <translation>Code de caractère %1 non valide.</translation>
    </message>
    <message numerus="yes">
        <location line="+12"/>
        <source>The sequence value is longer than %n characters.</source>
        <translation>
            <numerusform>La valeur de séquence dépasse %n caractère.</numerusform>
            <numerusform>La valeur de séquence dépasse %n caractères.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Sidecars</name>
    <message>
        <location filename="../src/workflow/sidecars.cpp" line="+126"/>
        <source>+1 sidecar</source>
        <translation>+1 fichier annexe</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>+%n sidecars</source>
        <translation>
            <numerusform>+%n fichier annexe</numerusform>
            <numerusform>+%n fichiers annexes</numerusform>
        </translation>
    </message>
    <message>
        <location line="+251"/>
        <source>Takes its new base name from %1, the first of its name in the list.</source>
        <translation>Prend son nouveau nom sans extension de %1, le premier fichier de ce nom dans la liste.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%1 goes with %2, the first of its files in the list.</source>
        <translation>%1 va avec %2, le premier de ses fichiers dans la liste.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 also matches %2: it goes with this file, the first in the list.</source>
        <translation>%1 correspond aussi à %2 : il va avec ce fichier, le premier de la liste.</translation>
    </message>
    <message numerus="yes">
        <location line="+12"/>
        <source>%n sidecar file(s) move with their files.</source>
        <translation>
            <numerusform>%n fichier annexe suit son fichier.</numerusform>
            <numerusform>%n fichiers annexes suivent leurs fichiers.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+58"/>
        <source>sidecar %1: %2</source>
        <translation>fichier annexe %1 : %2</translation>
    </message>
</context>
<context>
    <name>Template</name>
    <message>
        <location filename="../src/rules/nametemplate.cpp" line="+186"/>
        <source>Single ] at position %1 (write ]] for a bracket).</source>
        <translation>] isolé à la position %1 (écrivez ]] pour un crochet).</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Unclosed [ at position %1 (write [[ for a bracket).</source>
        <translation>[ non fermé à la position %1 (écrivez [[ pour un crochet).</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Unknown token [%1] at position %2.</source>
        <translation>Jeton inconnu [%1] à la position %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Only values can fall back: [%1] in [%2] at position %3.</source>
        <translation>Seules les valeurs admettent un repli&#xa0;: [%1] dans [%2] à la position %3.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Bad parameter &quot;&quot; in [%1] at position %2.</source>
        <translation>Paramètre «&#xa0;&#xa0;» incorrect dans [%1] à la position %2.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Bad parameter &quot;%1&quot; in [%2] at position %3.</source>
        <translation>Paramètre «&#xa0;%1&#xa0;» incorrect dans [%2] à la position %3.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Unknown modifier |%1 in [%2] at position %3.</source>
        <translation>Modificateur inconnu |%1 dans [%2] à la position %3.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>the old name without its extension</source>
        <translation>l&apos;ancien nom sans son extension</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3 characters of the old name from the 1st on</source>
        <translation>3 caractères de l&apos;ancien nom à partir du 1er</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the old extension; with it the template makes the whole name</source>
        <translation>l&apos;ancienne extension&#xa0;; avec elle, le modèle forme le nom entier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the name of the file&apos;s folder</source>
        <translation>le nom du dossier du fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a counter from 1 in steps of 1, 3 digits</source>
        <translation>un compteur à partir de 1 par pas de 1, sur 3 chiffres</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a counter that starts again in each folder</source>
        <translation>un compteur qui recommence dans chaque dossier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a counter that starts again when the rest of the name changes</source>
        <translation>un compteur qui recommence quand le reste du nom change</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the date the file was last changed</source>
        <translation>la date de la dernière modification du fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the date a photo was taken</source>
        <translation>la date de prise de vue d&apos;une photo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the date taken, else the date last changed</source>
        <translation>la date de prise de vue, sinon celle de la dernière modification</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the camera&apos;s maker</source>
        <translation>le fabricant de l&apos;appareil photo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the camera&apos;s model</source>
        <translation>le modèle de l&apos;appareil photo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an image&apos;s width in pixels</source>
        <translation>la largeur d&apos;une image en pixels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an image&apos;s height in pixels</source>
        <translation>la hauteur d&apos;une image en pixels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the artist of a song</source>
        <translation>l&apos;artiste d&apos;un morceau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the album of a song</source>
        <translation>l&apos;album d&apos;un morceau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the title of a song</source>
        <translation>le titre d&apos;un morceau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the artist, else the title</source>
        <translation>l&apos;artiste, sinon le titre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the genre of a song</source>
        <translation>le genre d&apos;un morceau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the year of a song</source>
        <translation>l&apos;année d&apos;un morceau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the track number of a song, 2 digits</source>
        <translation>le numéro de piste d&apos;un morceau, sur 2 chiffres</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the disc number of a song</source>
        <translation>le numéro de disque d&apos;un morceau</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the folder has no name</source>
        <translation>le dossier n&apos;a pas de nom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no modification time for this file</source>
        <translation>aucune date de modification pour ce fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no date taken in this file</source>
        <translation>aucune date de prise de vue dans ce fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no camera make in this file</source>
        <translation>aucune marque d&apos;appareil dans ce fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no camera model in this file</source>
        <translation>aucun modèle d&apos;appareil dans ce fichier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not an image</source>
        <translation>pas une image</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Artist tag in this file</source>
        <translation>aucune balise Artiste dans ce fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Album tag in this file</source>
        <translation>aucune balise Album dans ce fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Title tag in this file</source>
        <translation>aucune balise Titre dans ce fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Genre tag in this file</source>
        <translation>aucune balise Genre dans ce fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Year tag in this file</source>
        <translation>aucune balise Année dans ce fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Track tag in this file</source>
        <translation>aucune balise Piste dans ce fichier</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no Disc tag in this file</source>
        <translation>aucune balise Disque dans ce fichier</translation>
    </message>
</context>
<context>
    <name>TemplateTab</name>
    <message>
        <location filename="../src/shell/tabs/templatetab.cpp" line="+24"/>
        <source>Template</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>&amp;Template</source>
        <translation>&amp;Modèle</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Insert Token</source>
        <translation>&amp;Insérer un jeton</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>[Token:parameters|modifier], fallbacks [Artist?Title], [[ ]] for brackets; with [Ext] the template makes the whole name. &lt;a href=&quot;%1&quot;&gt;Help&lt;/a&gt;</source>
        <translation>[Jeton:paramètres|modificateur], valeurs de repli [Artist?Title], [[ ]] pour les crochets&#xa0;; avec [Ext], le modèle forme le nom entier. &lt;a href=&quot;%1&quot;&gt;Aide&lt;/a&gt;</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Template syntax</source>
        <translation>Syntaxe du modèle</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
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
        <translation>Dépassement&#xa0;: le résultat est hors de l&apos;intervalle -32768 à 32767.</translation>
    </message>
</context>
<context>
    <name>UpDown</name>
    <message>
        <location filename="../src/shell/widgets/updown.cpp" line="+75"/>
        <source>up</source>
        <translation>haut</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>down</source>
        <translation>bas</translation>
    </message>
</context>
<context>
    <name>dlgAbout</name>
    <message>
        <location filename="../src/shell/dlgabout.cpp" line="+54"/>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Renames many files at once.
Copyright © Torvane Software.</source>
        <translation>Renomme de nombreux fichiers en une fois.
Copyright © Torvane Software.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Warning: this computer program is protected by copyright law and international treaties. Unauthorized reproduction or distribution of this program, or any portion of it, may result in severe civil and criminal penalties.</source>
        <translation>Avertissement&#xa0;: ce logiciel est protégé par le droit d&apos;auteur et les traités internationaux. Toute reproduction ou distribution non autorisée de ce logiciel, ou d&apos;une partie de celui-ci, peut entraîner de lourdes sanctions civiles et pénales.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Support: support@torvane.example.org
Web site: https://torvane.example.org/</source>
        <translation>Assistance&#xa0;: support@torvane.example.org
Site web&#xa0;: https://torvane.example.org/</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;System Info...</source>
        <translation>&amp;Informations système…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Les informations système ne sont pas disponibles pour le moment</translation>
    </message>
</context>
<context>
    <name>dlgPreferences</name>
    <message>
        <location filename="../src/shell/dialogs/dlgpreferences.cpp" line="+37"/>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Grid Settings</source>
        <translation>Liste des fichiers</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Choose background picture</source>
        <translation>Choisir l&apos;image d&apos;arrière-plan</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Choose fore color</source>
        <translation>Choisir la couleur du texte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose back color</source>
        <translation>Choisir la couleur de fond</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose fore color of the selection</source>
        <translation>Choisir la couleur du texte sélectionné</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose back color of the selection</source>
        <translation>Choisir la couleur de fond de la sélection</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose line color</source>
        <translation>Choisir la couleur des lignes</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>General Settings</source>
        <translation>Général</translation>
    </message>
    <message>
        <location line="-49"/>
        <source>&amp;BackGround Picture</source>
        <translation>&amp;Image d&apos;arrière-plan</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Line Style</source>
        <translation>&amp;Style des lignes</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Fore Color</source>
        <translation>Couleur du &amp;texte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bac&amp;k Color</source>
        <translation>Couleur de &amp;fond</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fore Colo&amp;r Selection</source>
        <translation>Couleur du te&amp;xte sélectionné</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Back Color Selec&amp;tion</source>
        <translation>Couleur de fond de la sé&amp;lection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>L&amp;ine Color</source>
        <translation>Couleur des li&amp;gnes</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>&amp;Apply In Sub Folder (File &gt; Rename History can undo it)</source>
        <translation>Appliquer aux so&amp;us-dossiers (Fichier &gt; Historique des renommages peut l&apos;annuler)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Preview While Typing</source>
        <translation>A&amp;perçu pendant la saisie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E&amp;xtension after the last dot</source>
        <translation>&amp;Extension après le dernier point</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Make &amp;new names safe for Windows and memory cards</source>
        <translation>Rendre les nouveaux noms compatibles avec &amp;Windows et les cartes mémoire</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>N&amp;umber new names that come out the same</source>
        <translation>Numéroter les nouveaux noms identi&amp;ques</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rename si&amp;decar files with their file</source>
        <translation>Renommer les fic&amp;hiers annexes avec leur fichier</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sidecar &amp;extensions</source>
        <translation>Extensions des fichiers a&amp;nnexes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Keep files with the same na&amp;me together</source>
        <translation>Garder ensemble les fichiers de même no&amp;m</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Show the splash window at start</source>
        <translation>Afficher la fenêtre d’accueil au &amp;démarrage</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Choose startup folder</source>
        <translation>Choisir le dossier de démarrage</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Startup Folder</source>
        <translation>Dossier de démarrage</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Saved in %1</source>
        <translation>Enregistré dans %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Settings file</source>
        <translation>Fichier de paramètres</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Bitmap Image|*.bmp|JPEG Image|*.jpg|GIF Image|*.gif</source>
        <translation>Image Bitmap|*.bmp|Image JPEG|*.jpg|Image GIF|*.gif</translation>
    </message>
</context>
<context>
    <name>dlgProblems</name>
    <message>
        <location filename="../src/shell/dlgproblems.cpp" line="+23"/>
        <location line="+7"/>
        <source>Problems</source>
        <translation>Problèmes</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>&amp;Not renamed, and why:</source>
        <translation>&amp;Non renommés, et pourquoi&#xa0;:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reason</source>
        <translation>Raison</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>(the whole folder)</source>
        <translation>(tout le dossier)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Copies the selected lines, or every line, as text</source>
        <translation>Copie les lignes choisies, ou toutes, en texte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C&amp;lose</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>dlgSettings</name>
    <message>
        <location filename="../src/shell/dialogs/dlgsettings.cpp" line="+65"/>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Numeric minimum</source>
        <translation>Minimum numérique</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Numeric maximum</source>
        <translation>Maximum numérique</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alphabetic minimum</source>
        <translation>Minimum alphabétique</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Alphabetic maximum</source>
        <translation>Maximum alphabétique</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Numeric</source>
        <translation>Numérique</translation>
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
        <translation>Alphabétique</translation>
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
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Minimum Numeric value must be entered.</source>
        <translation>La valeur numérique minimale doit être saisie.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maximum Numeric value must be entered.</source>
        <translation>La valeur numérique maximale doit être saisie.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Minimum Alphabetic value must be entered.</source>
        <translation>La valeur alphabétique minimale doit être saisie.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maximum Alphabetic value must be entered.</source>
        <translation>La valeur alphabétique maximale doit être saisie.</translation>
    </message>
</context>
<context>
    <name>frmHistory</name>
    <message>
        <location filename="../src/shell/frmhistory.cpp" line="+44"/>
        <source>Rename History</source>
        <translation>Historique des renommages</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Batches, newest first:</source>
        <translation>&amp;Lots, du plus récent au plus ancien&#xa0;:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Batches</source>
        <translation>Lots</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Undo Batch</source>
        <translation>&amp;Défaire le lot</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Files...</source>
        <translation>&amp;Fichiers…</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+78"/>
        <source>&amp;Close</source>
        <translation>Fer&amp;mer</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Files of the Batch</source>
        <translation>Fichiers du lot</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 in %2, %3:</source>
        <translation>%1 dans %2, %3&#xa0;:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Files of the batch</source>
        <translation>Fichiers du lot</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <location filename="../src/shell/frmmain.cpp" line="+169"/>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Preferences</source>
        <translation>&amp;Préférences</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rename &amp;History...</source>
        <translation>&amp;Historique des renommages…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Go to Folder...</source>
        <translation>Aller au &amp;dossier…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Save Rule Set...</source>
        <translation>&amp;Enregistrer le jeu de règles…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Rule Sets</source>
        <translation>&amp;Jeux de règles</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Delete Rule Set...</source>
        <translation>&amp;Supprimer un jeu de règles…</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+91"/>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location line="-89"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;About...</source>
        <translation>À p&amp;ropos…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reload Folder</source>
        <translation>Recharger le dossier</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Rule panel height</source>
        <translation>Hauteur du panneau des règles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Drag to share the height between the files and the rules</source>
        <translation>Faire glisser pour répartir la hauteur entre les fichiers et les règles</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+2"/>
        <source>Filter pattern</source>
        <translation>Motif de filtre</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <location line="-54"/>
        <source>Internet &amp;Support Page</source>
        <translation>&amp;Page d&apos;assistance sur Internet</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>&amp;Add Files...</source>
        <translation>&amp;Ajouter des fichiers…</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Report Torvane bug</source>
        <translation>&amp;Signaler un bogue de Torvane</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Torvane &amp;Help</source>
        <translation>&amp;Aide de Torvane</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Fi&amp;lter</source>
        <translation>Fi&amp;ltre</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Include Folders</source>
        <translation>Inclure les dossiers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lists the folder&apos;s sub-folders as rows too, to rename them</source>
        <translation>Liste aussi les sous-dossiers du dossier comme lignes, pour les renommer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List Sub-Folders</source>
        <translation>Lister les sous-dossiers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lists the files of every folder below this one too</source>
        <translation>Liste aussi les fichiers de chaque dossier en dessous</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>S&amp;elect All</source>
        <translation>T&amp;out sélectionner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Deselect All</source>
        <translation>&amp;Tout désélectionner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In&amp;vert Selection</source>
        <translation>In&amp;verser la sélection</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&amp;Preview</source>
        <translation>Aper&amp;çu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Apply</source>
        <translation>Appliq&amp;uer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Undo</source>
        <translation>D&amp;éfaire</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Reset</source>
        <translation>&amp;Réinitialiser</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+1"/>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stops the renaming after the file it is at (Esc)</source>
        <translation>Arrête le renommage après le fichier en cours (Échap)</translation>
    </message>
    <message>
        <location line="+274"/>
        <source>&amp;Folder:</source>
        <translation>&amp;Dossier :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Go to Folder</source>
        <translation>Aller au dossier</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 is a hidden folder or lies in one; the folder tree does not show hidden folders.</source>
        <translation>%1 est un dossier caché ou se trouve dans un dossier caché ; l’arborescence n’affiche pas les dossiers cachés.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not a folder.</source>
        <translation>%1 n’est pas un dossier.</translation>
    </message>
    <message numerus="yes">
        <location line="+83"/>
        <location line="+29"/>
        <source>%n file(s) found</source>
        <translation>
            <numerusform>%n fichier trouvé</numerusform>
            <numerusform>%n fichiers trouvés</numerusform>
        </translation>
    </message>
    <message>
        <location line="-26"/>
        <location line="+28"/>
        <source>No file found</source>
        <translation>Aucun fichier trouvé</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stopped: not every folder below was listed.</source>
        <translation>Arrêté : certains dossiers en dessous n&apos;ont pas été listés.</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n folder(s) below could not be read: %1</source>
        <translation>
            <numerusform>%n dossier en dessous n&apos;a pas pu être lu : %1</numerusform>
            <numerusform>%n dossiers en dessous n&apos;ont pas pu être lus : %1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Add Files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+21"/>
        <source>These could not be added:</source>
        <translation>Ceux-ci n&apos;ont pas pu être ajoutés :</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Invalid filter pattern entered.</source>
        <translation>Le motif de filtre saisi n&apos;est pas valide.</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Unable to rename.</source>
        <translation>Impossible de renommer.</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <location filename="../src/shell/frmsplash.cpp" line="+20"/>
        <source>Torvane is starting</source>
        <translation>Démarrage de Torvane</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Renames many files at once.

Copyright © Torvane Software. All rights reserved.
This program is protected by copyright law. Unauthorized copying
or distribution of it, or of any part of it, is not permitted.</source>
        <translation>Renomme de nombreux fichiers en une fois.

Copyright © Torvane Software. Tous droits réservés.
Ce logiciel est protégé par le droit d&apos;auteur. Toute copie ou
distribution non autorisée, totale ou partielle, est interdite.</translation>
    </message>
</context>
</TS>
