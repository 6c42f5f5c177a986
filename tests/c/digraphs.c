/* Digraphs: <: :> <% %> %: %:%: in code and in directives, stringizing
   (which keeps their spelling) and pasting. */
%:include "test.h"
%:include <string.h>
%:define STR(x) %:x
%:define CAT(a, b) a %:%: b
%:define JOIN(a, b) a%:%:b
%:if 1
struct point <% int xy<:2:>; %>;
%:else
%:error "digraph #else taken"
%:endif

int CAT(ta, ble)<:3:> = <%10, 20, 30%>;

int main(void) <%
  struct point p = <% <%4, 5%> %>;
  ASSERT(5, p.xy<:1:>);
  ASSERT(30, table<:2:>);
  ASSERT(20, JOIN(tab, le)[1]);
  ASSERT(0, strcmp(STR(<:x:>), "<:x:>"));
  ASSERT(0, strcmp(STR(%:), "%:"));
  int m = 7 % 3, n = 5;
  ASSERT(1, m);
  ASSERT(1, n %2);
  return 0;
%>
