# bash completion for quorix-build and quorix

_quorix_build()
{
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    local switches="/h /w /s /d /p /hw /hs /ws /hws"

    case $prev in
        --titles)
            COMPREPLY=($(compgen -W "title h1 name filename" -- "$cur"))
            return ;;
        --title)
            return ;;
        --new)
            COMPREPLY=($(compgen -d -- "$cur"))
            return ;;
        --import)
            COMPREPLY=($(compgen -f -X '!*.chm' -- "$cur") $(compgen -f -X '!*.hhp' -- "$cur") $(compgen -d -- "$cur"))
            return ;;
        --resave)
            COMPREPLY=($(compgen -f -X '!*.qrx' -- "$cur") $(compgen -d -- "$cur"))
            return ;;
    esac

    case $cur in
        --compiler=*)
            COMPREPLY=($(compgen -W "native chmcmd" -- "${cur#--compiler=}"))
            return ;;
        /*)
            if [[ $prev == *.qrx ]]; then
                COMPREPLY=($(compgen -W "$switches" -- "$cur"))
                return
            fi ;;
        -*)
            local options
            if ((COMP_CWORD == 1)); then
                options="--help --version --compiler= --new --import --resave"
            elif [[ ${COMP_WORDS[1]} == --new ]]; then
                options="--title --from-html --titles --flat"
            elif [[ ${COMP_WORDS[1]} == --import ]]; then
                options="--list --extract --language --title"
            elif [[ $prev == *.qrx ]]; then
                options="--spell"
            fi
            COMPREPLY=($(compgen -W "$options" -- "$cur"))
            [[ ${COMPREPLY[0]} == --compiler= ]] && compopt -o nospace 2>/dev/null
            return ;;
    esac

    if [[ $prev == *.qrx ]]; then
        COMPREPLY=($(compgen -W "$switches --spell" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -f -X '!*.qrx' -- "$cur") $(compgen -d -- "$cur"))
}
complete -o filenames -F _quorix_build quorix-build

_quorix()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
    elif [[ $prev == *.qrx ]]; then
        COMPREPLY=($(compgen -W "/h /w /s /d /p /hw /hs /ws /hws" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -X '!*.qrx' -- "$cur") $(compgen -f -X '!*.chm' -- "$cur")
                   $(compgen -f -X '!*.hhp' -- "$cur") $(compgen -d -- "$cur"))
    fi
}
complete -o filenames -F _quorix quorix
