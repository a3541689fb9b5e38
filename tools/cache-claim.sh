# Sourced by the scripts that make something once into a cache outside the checkout, which every
# checkout on the machine shares and another may be making at the same moment.
# cache_claim DONE LOCK WHAT: whether DONE (the file made last, once what the cache holds is
# whole) is still to be made. When it is, the caller holds LOCK (a file, made with its folder)
# until it exits or runs flock -u "$cache_lock": while another process holds it, it waits for
# that process, saying "waiting for WHAT", and then looks at DONE again.
cache_claim() {
  local done=$1 lock=$2 what=$3
  [[ -f $done ]] && return 1
  mkdir -p "$(dirname "$lock")"
  exec {cache_lock}>"$lock"
  if ! flock -n "$cache_lock"; then
    echo "bombo: waiting for $what" >&2
    flock "$cache_lock"
  fi
  [[ ! -f $done ]]
}
