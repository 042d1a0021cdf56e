#pragma once
// cpp-httplib, without the resolver's old macros it drags in (ADD, DELETE, QUERY, STATUS and
// their kin): they would rename the game's own constants of those names in every header read
// after it, in the file and in the test units compiled together with it.
#include <httplib.h>

#undef QUERY
#undef IQUERY
#undef STATUS
#undef NOERROR
#undef FORMERR
#undef SERVFAIL
#undef NXDOMAIN
#undef NOTIMP
#undef REFUSED
#undef YXDOMAIN
#undef YXRRSET
#undef NXRRSET
#undef NOTAUTH
#undef NOTZONE
#undef DELETE
#undef ADD
