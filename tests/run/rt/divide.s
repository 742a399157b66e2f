# 64-bit division and remainder.
#
# The unsigned core divides with one or two 64/32-bit divl instructions.
# When the divisor has a non-zero high word, the quotient fits in 32 bits:
# it is estimated from the divisor's top 32 bits, normalised, dividing half
# the dividend so that divl cannot overflow; the estimate is then exact or one
# too small, and one comparison of the remainder with the divisor corrects it.
# A zero divisor raises the processor's division fault, as a 32-bit division
# does.

	.include "macros.inc"

	.text

# unsigned long long __udivmoddi4 (unsigned long long n, unsigned long long d,
#                                  unsigned long long *rem)
# The quotient; the remainder is stored through rem unless it is null.
	.globl	___udivmoddi4
	.p2align 4
___udivmoddi4:
	pushl	%ebp
	pushl	%ebx
	pushl	%esi
	pushl	%edi
	# 20(%esp): n, 28(%esp): d, 36(%esp): rem
	movl	32(%esp), %ebx
	testl	%ebx, %ebx
	jnz	1f
	movl	28(%esp), %ecx		# the divisor fits in 32 bits
	movl	24(%esp), %eax
	xorl	%edx, %edx
	divl	%ecx			# the quotient's high word
	movl	%eax, %edi
	movl	20(%esp), %eax
	divl	%ecx			# its low word; %edx is the remainder
	movl	%edx, %esi
	xorl	%ebp, %ebp
	movl	%edi, %edx
	jmp	3f
1:	bsrl	%ebx, %edi		# the divisor's top bit is bit 32 + %edi
	movl	$31, %ecx
	subl	%edi, %ecx
	movl	28(%esp), %eax
	shldl	%cl, %eax, %ebx		# the top 32 bits of the divisor, normalised
	movl	20(%esp), %eax
	movl	24(%esp), %edx
	shrdl	$1, %edx, %eax
	shrl	$1, %edx		# n / 2 < 2^63, so divl cannot overflow
	divl	%ebx
	movl	%edi, %ecx
	shrl	%cl, %eax		# exact or one too large
	subl	$1, %eax
	adcl	$0, %eax		# exact or one too small; 0 stays 0
	movl	%eax, %edi
	movl	28(%esp), %eax
	mull	%edi
	movl	%eax, %esi
	movl	%edx, %ebp
	movl	32(%esp), %eax
	imull	%edi, %eax
	addl	%eax, %ebp		# %ebp:%esi = q * d, which cannot exceed n
	movl	20(%esp), %eax
	movl	24(%esp), %edx
	subl	%esi, %eax
	sbbl	%ebp, %edx		# r = n - q * d
	movl	%eax, %esi
	movl	%edx, %ebp
	subl	28(%esp), %eax
	sbbl	32(%esp), %edx
	jb	2f			# r < d: q is exact
	incl	%edi			# quotient correction
	movl	%eax, %esi
	movl	%edx, %ebp
2:	movl	%edi, %eax
	xorl	%edx, %edx
3:	movl	36(%esp), %ecx		# quotient in %edx:%eax, remainder in %ebp:%esi
	testl	%ecx, %ecx
	jz	4f
	movl	%esi, (%ecx)
	movl	%ebp, 4(%ecx)
4:	popl	%edi
	popl	%esi
	popl	%ebx
	popl	%ebp
	ret

# unsigned long long __udivdi3 (unsigned long long n, unsigned long long d)
	.globl	___udivdi3
	.p2align 4
___udivdi3:
	pushl	$0
	pushl	20(%esp)
	pushl	20(%esp)
	pushl	20(%esp)
	pushl	20(%esp)
	call	___udivmoddi4
	addl	$20, %esp
	ret

# unsigned long long __umoddi3 (unsigned long long n, unsigned long long d)
	.globl	___umoddi3
	.p2align 4
___umoddi3:
	subl	$8, %esp		# the remainder
	pushl	%esp
	pushl	28(%esp)
	pushl	28(%esp)
	pushl	28(%esp)
	pushl	28(%esp)
	call	___udivmoddi4
	addl	$20, %esp
	popl	%eax
	popl	%edx
	ret

# long long __divdi3 (long long a, long long b): rounds toward zero.
	.globl	___divdi3
	.p2align 4
___divdi3:
	pushl	%ebx
	pushl	%esi
	pushl	%edi
	# 16(%esp): a, 24(%esp): b
	movl	16(%esp), %eax
	movl	20(%esp), %edx
	absval	%eax, %edx, %esi
	movl	24(%esp), %ecx
	movl	28(%esp), %ebx
	absval	%ecx, %ebx, %edi
	xorl	%edi, %esi		# the quotient's sign
	pushl	$0
	pushl	%ebx
	pushl	%ecx
	pushl	%edx
	pushl	%eax
	call	___udivmoddi4
	addl	$20, %esp
	negif	%esi, %eax, %edx
	popl	%edi
	popl	%esi
	popl	%ebx
	ret

# long long __moddi3 (long long a, long long b): the sign of a.
	.globl	___moddi3
	.p2align 4
___moddi3:
	pushl	%ebx
	pushl	%esi
	pushl	%edi
	subl	$8, %esp		# the remainder
	# 24(%esp): a, 32(%esp): b
	movl	24(%esp), %eax
	movl	28(%esp), %edx
	absval	%eax, %edx, %esi
	movl	32(%esp), %ecx
	movl	36(%esp), %ebx
	absval	%ecx, %ebx, %edi
	pushl	%esp
	pushl	%ebx
	pushl	%ecx
	pushl	%edx
	pushl	%eax
	call	___udivmoddi4
	addl	$20, %esp
	popl	%eax
	popl	%edx
	negif	%esi, %eax, %edx
	popl	%edi
	popl	%esi
	popl	%ebx
	ret

# long long __divmoddi4 (long long a, long long b, long long *rem)
# The quotient of __divdi3; the remainder of __moddi3 goes through rem
# unless it is null.
	.globl	___divmoddi4
	.p2align 4
___divmoddi4:
	pushl	%ebp
	pushl	%ebx
	pushl	%esi
	pushl	%edi
	subl	$8, %esp		# the remainder
	# 28(%esp): a, 36(%esp): b, 44(%esp): rem
	movl	28(%esp), %eax
	movl	32(%esp), %edx
	absval	%eax, %edx, %esi	# the remainder's sign
	movl	36(%esp), %ecx
	movl	40(%esp), %ebx
	absval	%ecx, %ebx, %edi
	xorl	%esi, %edi		# the quotient's sign
	pushl	%esp
	pushl	%ebx
	pushl	%ecx
	pushl	%edx
	pushl	%eax
	call	___udivmoddi4
	addl	$20, %esp
	negif	%edi, %eax, %edx
	movl	44(%esp), %ebp
	testl	%ebp, %ebp
	jz	1f
	movl	(%esp), %ecx
	movl	4(%esp), %ebx
	negif	%esi, %ecx, %ebx
	movl	%ecx, (%ebp)
	movl	%ebx, 4(%ebp)
1:	addl	$8, %esp
	popl	%edi
	popl	%esi
	popl	%ebx
	popl	%ebp
	ret
